#include "command_line/command_line.h"

#include "command_line/command_line_texts.h"
#include "command_line/conversion_command.h"
#include "conversion/terminal_text.h"
#include "settings/program_settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <utility>

using namespace commandLineTexts;

namespace {

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, helpOption};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, versionOption};
    QCommandLineOption convert{QStringLiteral("convert"), convertOption, convertValue};
    QCommandLineOption from{QStringLiteral("from"), fromOption, fromValue};
    QCommandLineOption rate{QStringLiteral("rate"), rateOption, rateValue};
};

// The parser's own texts in French, as the whole program speaks.
class FrenchParserTexts final : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        static constexpr std::array<std::pair<const char*, const char16_t*>, 3> texts{{
            {"Options:", parserOptions},
            {"Missing value after '%1'.", parserMissingValue},
            {"Unexpected value after '%1'.", parserUnexpectedValue},
        }};
        if (qstrcmp(context, "QCommandLineParser") != 0)
            return {};
        for (const auto& [english, french] : texts) {
            if (qstrcmp(sourceText, english) == 0)
                return QString::fromUtf16(french);
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};

// The options the application object takes out of the command line for itself: the window's, so
// that `tarvelle -style windows` works as for any Qt program. Qt also reads them with two dashes.
// The same list in Qt 6.4.2 and 6.8.2; the command-line tests run on both in CI.
constexpr std::array<const char*, 22> toolkitOptions{"platform",      "platformpluginpath",
                                                     "platformtheme", "plugin",
                                                     "qmljsdebugger", "qwindowgeometry",
                                                     "geometry",      "qwindowicon",
                                                     "icon",          "qwindowtitle",
                                                     "title",         "reverse",
                                                     "session",       "display",
                                                     "name",          "visual",
                                                     "nograb",        "dograb",
                                                     "style",         "stylesheet",
                                                     "widgetcount",   "testability"};

bool isToolkitOption(const QString& name)
{
    for (const char* option : toolkitOptions) {
        if (name == QLatin1String(option))
            return true;
    }
    return false;
}

constexpr int outputFailure = 1;
constexpr int usageError = 2;

int usageFailure(const QString& message)
{
    printErrorLine(message + tryHelp);
    return usageError;
}

QString systemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return noSpace;
    case EDQUOT:
        return quotaExceeded;
    case EIO:
        return inputOutputError;
    case EBADF:
        return outputClosed;
    case EPIPE:
        return nobodyReads;
    default:
        return systemError.arg(error);
    }
}

// Writes the whole text to standard output: an answer that did not reach it is a failure.
int printed(const QString& text)
{
    const QByteArray bytes = terminalBytes(text);
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout)
            == static_cast<std::size_t>(bytes.size())
        && std::fflush(stdout) == 0)
        return 0;
    printErrorLine(outputFailed.arg(systemErrorText(errno)));
    return outputFailure;
}

QString helpText(const QCommandLineParser& parser)
{
    // The program's own name, wherever it was started from.
    QString text = parser.helpText();
    text.replace(0, text.indexOf(u'\n'), usageLine);
    return text + helpEnd.arg(settingsFilePath());
}

// The currency named on the command line.
std::optional<Currency> currencyNamed(const QString& name)
{
    for (const char* francs : {"francs", "franc", "frf"}) {
        if (name.compare(QLatin1String(francs), Qt::CaseInsensitive) == 0)
            return Currency::Francs;
    }
    for (const char* euros : {"euros", "euro", "eur"}) {
        if (name.compare(QLatin1String(euros), Qt::CaseInsensitive) == 0)
            return Currency::Euros;
    }
    return std::nullopt;
}

// The arguments in the user's character set: Qt would take them all for UTF-8.
QStringList typedArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << argumentText(argv[i]);
    return arguments;
}

enum class Stage : std::uint8_t {
    BeforeToolkit,  // the toolkit's own options may still be on the command line
    AfterToolkit,   // the application object has taken them out
};

std::optional<int> answer(const QStringList& arguments, Stage stage)
{
    FrenchParserTexts frenchTexts;
    QCoreApplication::installTranslator(&frenchTexts);
    const Options options;
    QCommandLineParser parser;
    // Qt's options are words after one dash (-style), never letters run together.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Convertit des montants entre francs français et euros. Sans option, montre la "
        "fenêtre (celle de Tarvelle s'il tourne déjà) et reste dans la zone de "
        "notification."));
    parser.addOptions({options.help, options.version, options.convert, options.from, options.rate});

    if (!parser.parse(arguments)) {
        QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty())
            return usageFailure(parser.errorText());
        // Before the application object has seen them, the toolkit's options are not ours to judge.
        if (stage == Stage::BeforeToolkit) {
            unknown.removeIf(isToolkitOption);
            if (unknown.isEmpty())
                return std::nullopt;
        }
        if (unknown.size() == 1)
            return usageFailure(unknownOption.arg(unknown.first()));
        return usageFailure(unknownOptions.arg(unknown.join(u", ")));
    }
    if (!parser.positionalArguments().isEmpty())
        return usageFailure(unexpectedArgument.arg(parser.positionalArguments().first()));
    if (parser.isSet(options.help))
        return printed(helpText(parser));
    if (parser.isSet(options.version))
        return printed(QStringLiteral("tarvelle " TARVELLE_VERSION "\n"));
    for (const QCommandLineOption* detail : {&options.from, &options.rate}) {
        if (parser.isSet(*detail) && !parser.isSet(options.convert))
            return usageFailure(onlyWithConvert.arg(detail->names().constFirst()));
    }
    if (!parser.isSet(options.convert))
        return std::nullopt;

    ConversionRequest request{parser.value(options.convert), {}, {}};
    if (parser.isSet(options.from)) {
        request.currency = currencyNamed(parser.value(options.from));
        if (!request.currency)
            return usageFailure(fromTakes.arg(parser.value(options.from)));
    }
    if (parser.isSet(options.rate))
        request.rateText = parser.value(options.rate);
    const CommandAnswer conversion = convertForCommandLine(request);
    if (conversion.status != 0) {
        printErrorLine(conversion.error);
        return conversion.status;
    }
    return printed(conversion.output);
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char* argv[])
{
    // The usual start has no argument: nothing to parse.
    if (argc <= 1)
        return std::nullopt;

    // The text-only answers need the core application object (program name, encodings), never the
    // graphical one.
    QCoreApplication app(argc, argv);
    return answer(typedArguments(argc, argv), Stage::BeforeToolkit);
}

std::optional<int> answerRemainingArguments(int argc, char* argv[])
{
    if (argc <= 1)
        return std::nullopt;
    return answer(typedArguments(argc, argv), Stage::AfterToolkit);
}
