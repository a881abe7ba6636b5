/*
 * Filters the raw arguments, parses what is left and either answers on the standard streams or
 * hands control back to the caller. A bare start returns before a parser or application object is
 * built. Otherwise faults in the line are reported first, then help, version and conversion are
 * tried in that order, so the first one set wins. Conversion itself is left to printConversion(),
 * whose status is passed on unchanged.
 */
#include "ui/desktop/command_line.h"

#include "ui/desktop/conversion_command.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// One object per option serves both to declare it to the parser and to query it later, so the
// names are spelled only here.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Displays this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Displays version information.")};
    QCommandLineOption convert{
        QStringLiteral("convert"),
        QStringLiteral("Prints the conversion of <amount>, written in the regional format, "
                       "with the rate and number of decimals saved by the window, then exits. "
                       "The settings file is only read."),
        QStringLiteral("amount")};
    QCommandLineOption from{
        QStringLiteral("from"),
        QStringLiteral("The currency of the --convert amount: francs or euros (default: the "
                       "currency chosen in the window)."),
        QStringLiteral("currency")};
};

constexpr int usageError = 2;

// Returns the status so that a caller can report and leave in one statement.
int usageFailure(QTextStream& errors, const QString& message)
{
    errors << "tarvelle: " << message << "\nTry 'tarvelle --help' for more information.\n";
    return usageError;
}

// The numbers are the ones printConversion() takes: 0 converts from francs, 1 from euros. The
// match is exact, so "Francs" gives nothing.
std::optional<int> currencyNamed(const QString& name)
{
    if (name == QLatin1String("francs"))
        return 0;
    if (name == QLatin1String("euros"))
        return 1;
    return std::nullopt;
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char* argv[])
{
    // The toolkit's own choice of platform (-platform NAME) is the window's business.
    QStringList arguments;
    // Starts at 0 because parse() expects the program name first. With "-platform xcb" both words
    // are dropped, one argument remains and the window starts.
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (i > 0 && i + 1 < argc
            && (argument == QLatin1String("-platform") || argument == QLatin1String("--platform")))
            ++i;
        else
            arguments << argument;
    }
    // The usual start has no argument: nothing to parse.
    if (arguments.size() <= 1)
        return std::nullopt;
    const Options options;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Converts amounts between French francs and euros. Without options, shows the window "
        "(the running one, if Tarvelle already runs) and stays in the notification area."));
    parser.addOptions({options.help, options.version, options.convert, options.from});

    // The text-only answers need the core application object (program name, encodings), never the
    // graphical one.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvelle"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVELLE_VERSION));
    // Both streams buffer their text and write it out when destroyed, at whichever return is
    // taken.
    QTextStream output(stdout);
    QTextStream errors(stderr);

    // parse() only reports a failure, where process() would print and exit by itself.
    if (!parser.parse(arguments))
        return usageFailure(errors, parser.errorText());
    // The amount is the value of --convert, so in "--convert 10 20" the 20 is refused here.
    if (!parser.positionalArguments().isEmpty())
        return usageFailure(
            errors,
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    if (parser.isSet(options.help)) {
        output << parser.helpText();
        return 0;
    }
    if (parser.isSet(options.version)) {
        output << "tarvelle " << TARVELLE_VERSION << '\n';
        return 0;
    }
    if (parser.isSet(options.from) && !parser.isSet(options.convert))
        return usageFailure(errors, QStringLiteral("--from goes with --convert"));
    if (parser.isSet(options.convert)) {
        // Left empty without --from, which makes printConversion() use the saved currency.
        std::optional<int> currency;
        if (parser.isSet(options.from)) {
            currency = currencyNamed(parser.value(options.from));
            if (!currency)
                return usageFailure(errors, QStringLiteral("--from takes francs or euros, not '%1'")
                                                .arg(parser.value(options.from)));
        }
        return printConversion(parser.value(options.convert), currency, output, errors);
    }
    // Reached when no option was set, as with a lone "--".
    return std::nullopt;
}
