#pragma once
#include "tests/common/library_symbols.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <locale.h>

#include <cstdlib>
#include <string>

// One symbol as the program's character: the locales the tests use have symbols of one character
// of the Basic Multilingual Plane, or an empty thousands separator (a null character: no grouping).
inline QChar libraryCharacter(const std::wstring& symbol)
{
    return symbol.empty() ? QChar() : QChar(char16_t(symbol.front()));
}

// The symbol as it appears in an amount: nothing for no grouping.
inline QString libraryText(const std::wstring& symbol)
{
    return symbol.empty() ? QString() : QString(QChar(char16_t(symbol.front())));
}

// Text a program wrote in the locale's character set, read by the locale's own conversion; a
// marker when the bytes are not valid there.
inline QString libraryDecoded(const std::string& name, const QByteArray& bytes)
{
    const locale_t whole = newlocale(LC_ALL_MASK, name.c_str(), locale_t{});
    if (whole == locale_t{})
        return QStringLiteral("<no locale %1>").arg(QString::fromStdString(name));
    const locale_t previous = uselocale(whole);
    std::wstring text(static_cast<std::size_t>(bytes.size()) + 1, L'\0');
    const std::size_t count = std::mbstowcs(text.data(), bytes.constData(), text.size());
    uselocale(previous);
    freelocale(whole);
    if (count == static_cast<std::size_t>(-1))
        return QStringLiteral("<not in the character set: %1>").arg(QString::fromLatin1(bytes));
    text.resize(count);
    return QString::fromStdWString(text);
}
