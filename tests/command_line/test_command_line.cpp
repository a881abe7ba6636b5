#include "tests/common/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// A copy of the program in a folder of its own, since it keeps its settings file beside itself.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        std::error_code error;
        const std::filesystem::path from(TARVELLE_BINARY);
        std::filesystem::create_hard_link(from, program().toStdString(), error);
        if (error) {
            ASSERT_TRUE(std::filesystem::copy_file(from, program().toStdString()));
        }
    }

    QString program() const { return dir_.filePath(QStringLiteral("tarvelle")); }
    QString settings() const { return dir_.filePath(QStringLiteral("tarvelle.ini")); }

    // Runs the copy with no graphical session at all, in the given locale.
    // `display` and `wayland` set DISPLAY and WAYLAND_DISPLAY when not empty.
    ProcessResult run(const QStringList& arguments,
                      const QString& locale = QStringLiteral("fr_FR.UTF-8"),
                      const QString& display = QString(), const QString& wayland = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_PLUGIN_PATH",
                                 "QT_QPA_PLATFORM_PLUGIN_PATH", "LANGUAGE", "LC_NUMERIC"})
            env.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        if (!wayland.isEmpty()) {
            // A Wayland session's socket lives in the user's runtime folder.
            const QString runtime = dir_.filePath(QStringLiteral("runtime"));
            QDir().mkpath(runtime);
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
        }
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QStringLiteral("LANG"), locale);
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program(), arguments);
        ProcessResult result;
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "tarvelle " << arguments.join(u' ').toStdString() << " did not end";
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    void writeSettings(const QByteArray& tarvix)
    {
        writeBytes(settings(), "[Visible]\r\nVisible au demarrage=True\r\n[Tarvix]\r\n" + tarvix);
    }

    // A file beside the program.
    QString besideProgram(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

TEST_F(CommandLine, HelpAndVersionAnswerWithoutADisplay)
{
    const ProcessResult help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: "))) << help.out.toStdString();
    for (const char* option : {"--help", "--version", "--convert <amount>", "--from <currency>"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option;
    EXPECT_EQ(help.err, QString());

    const ProcessResult version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("tarvelle " TARVELLE_VERSION_TEXT "\n"));
    EXPECT_FALSE(QFileInfo::exists(settings()));
}

struct Conversion {
    const char* name;
    QByteArray tarvix;  // empty: no settings file
    QStringList arguments;
    const char* locale;
    const char* printed;
};

class ConvertOption : public CommandLine, public ::testing::WithParamInterface<Conversion> {};

TEST_P(ConvertOption, PrintsTheSentenceWithTheSavedRateAndDecimalsAndLeavesTheFileAlone)
{
    const Conversion& c = GetParam();
    if (!c.tarvix.isEmpty())
        writeSettings(c.tarvix);
    const QByteArray before = readBytes(settings());
    const QDateTime modified = QFileInfo(settings()).lastModified();

    const ProcessResult result = run(c.arguments, QString::fromLatin1(c.locale));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QString::fromUtf8(c.printed));
    EXPECT_EQ(result.err, QString());

    EXPECT_EQ(QFileInfo::exists(settings()), !c.tarvix.isEmpty())
        << "the settings file was created";
    EXPECT_EQ(readBytes(settings()), before);
    EXPECT_EQ(QFileInfo(settings()).lastModified(), modified);
}

const QStringList francs100 = {QStringLiteral("--convert"), QStringLiteral("100"),
                               QStringLiteral("--from"), QStringLiteral("francs")};

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertOption,
    ::testing::Values(
        // A first run's rate and decimals, and the window's first currency (euros).
        Conversion{"NoSettingsFile",
                   {},
                   {QStringLiteral("--convert"), QStringLiteral("1")},
                   "fr_FR.UTF-8",
                   "1,00 Euro(s) = 6,56 Franc(s)\n"},
        Conversion{"SavedRateAndFrancs", "Edit1_Text=6,55957\r\ndecim_Tag=2\r\n", francs100,
                   "fr_FR.UTF-8", "100,00 Franc(s) = 15,24 Euro(s)\n"},
        // Thousands grouped as the window shows them; five decimals from the saved count.
        Conversion{"SavedDecimals",
                   "Edit1_Text=6,55957\r\ndecim_Tag=5\r\nmasque_Caption=0.00000\r\n",
                   {QStringLiteral("--convert"), QStringLiteral("1234,5"), QStringLiteral("--from"),
                    QStringLiteral("euros")},
                   "fr_FR.UTF-8",
                   "1\u202f234,50000 Euro(s) = 8\u202f097,78917 Franc(s)\n"},
        // Without --from, the currency chosen in the window.
        Conversion{"SavedCurrency",
                   "Edit1_Text=6,55957\r\nRadioGroup1_ItemIndex=0\r\n",
                   {QStringLiteral("--convert"), QStringLiteral("100")},
                   "fr_FR.UTF-8",
                   "100,00 Franc(s) = 15,24 Euro(s)\n"},
        Conversion{"CustomRate", "Edit1_Text=  7,5  \r\n", francs100, "fr_FR.UTF-8",
                   "100,00 Franc(s) = 13,33 Euro(s)\n"},
        // A file without a rate is what a window never shown leaves: the default rate applies.
        Conversion{"NoSavedRate", "decim_Tag=3\r\n", francs100, "fr_FR.UTF-8",
                   "100,000 Franc(s) = 15,245 Euro(s)\n"},
        Conversion{"PointLocale",
                   "Edit1_Text=6.55957\r\n",
                   {QStringLiteral("--convert"), QStringLiteral("1000.5"), QStringLiteral("--from"),
                    QStringLiteral("euros")},
                   "C.UTF-8",
                   "1,000.50 Euro(s) = 6,562.85 Franc(s)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    QByteArray tarvix;
    QStringList arguments;
    const char* says;  // in the one line on stderr
};

class RefusedCommand : public CommandLine, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedCommand, SaysWhyOnOneLineAndExitsWithTwo)
{
    const Refusal& r = GetParam();
    if (!r.tarvix.isEmpty())
        writeSettings(r.tarvix);
    const QByteArray before = readBytes(settings());

    const ProcessResult result = run(r.arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, QString());
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("tarvelle: "))) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(r.says))) << result.err.toStdString();
    EXPECT_EQ(readBytes(settings()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommand,
    ::testing::Values(
        Refusal{"UnreadableAmount",
                {},
                {QStringLiteral("--convert"), QStringLiteral("12abc")},
                "\"12abc\" is not an amount"},
        // A point is not the decimal separator of a French locale.
        Refusal{"ForeignSeparator",
                {},
                {QStringLiteral("--convert"), QStringLiteral("1.5")},
                "(decimal separator: \",\")"},
        Refusal{"UnusableSavedRate", "Edit1_Text=abc\r\n", francs100,
                "the saved rate \"abc\" cannot convert"},
        Refusal{"ZeroSavedRate", "Edit1_Text=0\r\n", francs100,
                "the saved rate \"0\" cannot convert"},
        Refusal{"Overflow",
                "Edit1_Text=1E4000\r\n",
                {QStringLiteral("--convert"), QStringLiteral("1E1000"), QStringLiteral("--from"),
                 QStringLiteral("euros")},
                "beyond the range of numbers"},
        Refusal{"UnknownCurrency",
                {},
                {QStringLiteral("--convert"), QStringLiteral("1"), QStringLiteral("--from"),
                 QStringLiteral("dollars")},
                "--from takes francs or euros"},
        Refusal{"FromAlone",
                {},
                {QStringLiteral("--from"), QStringLiteral("francs")},
                "--from goes with --convert"},
        Refusal{
            "MissingAmount", {}, {QStringLiteral("--convert")}, "Missing value after '--convert'"},
        Refusal{
            "UnknownOption", {}, {QStringLiteral("--frobnicate")}, "Unknown option 'frobnicate'"},
        Refusal{"StrayArgument", {}, {QStringLiteral("100")}, "unexpected argument '100'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Started for its window where no display opens, the program names the cause in one line and exits
// with 1: Qt's Wayland platform is tried after X11, so its plugin and its compositor count too.
struct NoDisplay {
    const char* name;
    const char* display;  // "" for none
    const char* wayland;  // WAYLAND_DISPLAY, "" for none
    bool waylandPlugin;   // false: Qt finds only its X11 platform plugin
    const char* cause;
};

class NoDisplayStart : public CommandLine, public ::testing::WithParamInterface<NoDisplay> {
protected:
    // A Qt installation without its Wayland platform, as where qt6-wayland is missing: the
    // program's own qt.conf leads Qt to a plugin folder that holds the X11 platform alone.
    void hideWaylandPlugin()
    {
        const QString platforms = besideProgram(QStringLiteral("plugins/platforms"));
        ASSERT_TRUE(QDir().mkpath(platforms));
        const QString xcb =
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqxcb.so");
        ASSERT_TRUE(QFile::link(xcb, platforms + QStringLiteral("/libqxcb.so")));
        writeBytes(besideProgram(QStringLiteral("qt.conf")), "[Paths]\nPlugins=plugins\n");
    }
};

TEST_P(NoDisplayStart, NamesTheCauseOnOneLineAndExitsWithOne)
{
    const NoDisplay& start = GetParam();
    if (!start.waylandPlugin)
        hideWaylandPlugin();
    const ProcessResult result =
        run({}, QStringLiteral("fr_FR.UTF-8"), QString::fromUtf8(start.display),
            QString::fromUtf8(start.wayland));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QString());
    EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("tarvelle : "))) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(start.cause))) << result.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(settings()));
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, NoDisplayStart,
    ::testing::Values(
        NoDisplay{"NoSessionAtAll", "", "", true, "aucune session graphique"},
        NoDisplay{"DeadXServer", ":4242", "", true, "aucun serveur X ne r\u00e9pond sur :4242"},
        NoDisplay{"DeadXServerAndCompositor", ":4242", "tarvelle-nowhere", true,
                  "aucun compositeur Wayland ne r\u00e9pond sur tarvelle-nowhere"},
        NoDisplay{"WaylandWithoutQtsPlugin", "", "tarvelle-nowhere", false,
                  "greffon Wayland de Qt absent (paquet qt6-wayland)"},
        NoDisplay{"DeadXServerWithoutQtsWaylandPlugin", ":4242", "tarvelle-nowhere", false,
                  "aucun serveur X ne r\u00e9pond sur :4242 ; greffon Wayland de Qt absent"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
