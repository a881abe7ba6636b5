#include "conversion/terminal_text.h"

#include "conversion/locale_charset.h"

#include <QStringList>

#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct TerminalLocale {
    std::string codeset;
    // Whose tables choose the nearest character: the user's own, but for the C locale, whose
    // tables have no accented letters: those of C.UTF-8, the same letters without their accents.
    locale_t transliteration;
};

TerminalLocale userTerminal()
{
    locale_t user = newlocale(LC_CTYPE_MASK, "", locale_t{});
    if (user == locale_t{})
        user = newlocale(LC_CTYPE_MASK, "C", locale_t{});
    TerminalLocale terminal{nl_langinfo_l(CODESET, user), user};
    if (terminal.codeset == "ANSI_X3.4-1968") {
        if (const locale_t tables = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {
            freelocale(user);
            terminal.transliteration = tables;
        }
    }
    return terminal;
}

// Read while the program's statics are made, before main: the environment is still the user's.
const TerminalLocale terminal = userTerminal();

}  // namespace

QByteArray terminalBytes(QStringView text)
{
    return encodedNearest(text, terminal.codeset.c_str(), terminal.transliteration);
}

QString argumentText(const char* argument)
{
    const QByteArrayView bytes(argument, qsizetype(std::strlen(argument)));
    // Bytes the set does not have (a file name from elsewhere) are taken as Qt takes them.
    return decodedFrom(bytes, terminal.codeset.c_str()).value_or(QString::fromLocal8Bit(bytes));
}

void printErrorLine(const QString& message)
{
    QString lines;
    for (const QString& line : message.split(u'\n'))
        lines += QStringLiteral("tarvelle\u00a0: ") + line + u'\n';
    const QByteArray bytes = terminalBytes(lines);
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}
