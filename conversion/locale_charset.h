#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <locale.h>

#include <optional>

// Text in a locale's own character set, as the C library names it (nl_langinfo's CODESET). Qt 6
// takes every 8-bit text on Linux for UTF-8, so a Latin-9 or ISO-8859-6 locale goes through iconv.

// The text the bytes hold in `codeset`; nullopt when they are not valid there or iconv does not
// know the set.
std::optional<QString> decodedFrom(QByteArrayView bytes, const char* codeset);

// A text the C library gives in the process's LC_CTYPE character set (strerror's, translated by
// gettext into that set): Latin-9 bytes under a Latin-9 locale, which Qt would read as UTF-8.
QString fromProcessCharset(const char* text);

// The text in `codeset`, a character the set lacks written as the nearest it has, by the
// transliteration tables of `transliteration` (an LC_CTYPE locale): a plain space for a narrow
// no-break space, "e" for "é" in ASCII; "?" where there is none.
QByteArray encodedNearest(QStringView text, const char* codeset, locale_t transliteration);
