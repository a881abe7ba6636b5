#include "tests/common/c_library_separators.h"
#include "tests/common/case_name.h"
#include "tests/common/file_bytes.h"
#include "tests/common/first_run_settings.h"
#include "tests/common/locales_for_others.h"
#include "tests/common/regional_locales.h"
#include "tests/common/required_locale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ProcessResult {
    int exitCode = -1;
    QString out;  // the bytes read as UTF-8
    QString err;
    QByteArray outBytes;
    QByteArray errBytes;
};

// How every line the program writes on stderr begins.
const QString errorPrefix = QStringLiteral("tarvelle\u00a0: ");

// What stands at the settings file's place before the run.
enum class Settings {
    None,           // nothing: a first run
    Tarvix,         // [Visible] and [Tarvix] with the row's keys
    SavedInFrench,  // what a first run leaves under a French locale, with the row's keys after
    Folder,         // a folder named tarvelle.ini
    Fifo,           // a named pipe: reading it would never end
    OwnedButNotReadable,  // the user's own file, mode 0200 (the run is then as another user)
};

enum class Output { Pipe, FullDisk };  // standard output read by the test, or /dev/full

// Who runs the program: the test's user, or a second one (nobody, through setpriv).
enum class User { Self, Nobody };

// One run of the command line and everything it must give.
struct Row {
    const char* name;
    QStringList arguments = {};
    Settings settings = Settings::None;
    QByteArray tarvix = {};  // keys of [Tarvix] for Tarvix and SavedInFrench
    const char* locale = "fr_FR.UTF-8";
    Output output = Output::Pipe;
    User user = User::Self;
    int status = 0;
    const char* out = "";                  // standard output, exactly (unless outHas is given)
    std::vector<const char*> outHas = {};  // pieces of standard output; "{settings}": its path
    const char* err = "";                  // a piece of standard error; "" when it must stay empty
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

// The keys a first run saves under a French locale, with the values of `changes` ("Key=Value\r\n"
// lines) put in place of theirs.
QByteArray savedInFrench(const QByteArray& changes)
{
    QByteArray tarvix = "Flags=0\r\nShowCmd=1\r\nNormPos=295,267,728,501\r\nVisible=0\r\n";
    for (const auto& [key, firstRunValue] : firstRunSettings::properties) {
        const QByteArray name(key.data(), qsizetype(key.size()));
        QByteArray value(firstRunValue.data(), qsizetype(firstRunValue.size()));
        for (const QByteArray& line : changes.split('\n')) {
            if (line.startsWith(name + '='))
                value = line.mid(name.size() + 1).trimmed();
        }
        tarvix += name + '=' + value + "\r\n";
    }
    return tarvix;
}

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
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("home/.config")));
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("runtime")));
        ASSERT_TRUE(QFile::setPermissions(dir_.filePath(QStringLiteral("runtime")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QString program() const { return dir_.filePath(QStringLiteral("tarvelle")); }
    QString settings() const { return dir_.filePath(QStringLiteral("tarvelle.ini")); }

    // Lets another user reach the program and its folder (which it may not write).
    void openToOthers()
    {
        for (const QString& path : {dir_.path(), dir_.filePath(QStringLiteral("home")),
                                    dir_.filePath(QStringLiteral("home/.config"))}) {
            ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0755), 0) << path.toStdString();
        }
    }

    // Runs the copy with no graphical session at all, in the given locale, with a home of its own;
    // `display` and `wayland` set DISPLAY and WAYLAND_DISPLAY when not empty.
    ProcessResult run(const QStringList& arguments,
                      const QString& locale = QStringLiteral("fr_FR.UTF-8"),
                      const QString& display = QString(), Output output = Output::Pipe,
                      User user = User::Self, const QString& wayland = QString())
    {
        QProcess process;
        QProcessEnvironment env =
            environment({{QStringLiteral("LC_ALL"), locale}, {QStringLiteral("LANG"), locale}},
                        display, wayland);
        if (user == User::Nobody) {
            const std::string reachable =
                locales_for_others::copyInto(dir_.path().toStdString(), locale.toStdString());
            if (!reachable.empty())
                env.insert(QStringLiteral("LOCPATH"), QString::fromStdString(reachable));
        }
        process.setProcessEnvironment(env);
        if (output == Output::FullDisk)
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
        if (user == User::Nobody) {
            process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"),
                                                                 QStringLiteral("--regid=65534"),
                                                                 QStringLiteral("--clear-groups"),
                                                                 QStringLiteral("--"), program()}
                                                         + arguments);
        } else {
            process.start(program(), arguments);
        }
        return finished(process, arguments.join(u' '));
    }

    // Runs the copy with these locale variables alone (each a name and its value), and a shell
    // command line (`$0` is the program) where the arguments are to hold bytes of another
    // character set than UTF-8.
    ProcessResult runInShell(const QString& command,
                             const QList<std::pair<QString, QString>>& localeVariables)
    {
        QProcess process;
        process.setProcessEnvironment(environment(localeVariables, QString(), QString()));
        process.start(QStringLiteral("sh"), {QStringLiteral("-c"), command, program()});
        return finished(process, command);
    }

    ProcessResult runWithLocale(const QStringList& arguments,
                                const QList<std::pair<QString, QString>>& localeVariables)
    {
        QProcess process;
        process.setProcessEnvironment(environment(localeVariables, QString(), QString()));
        process.start(program(), arguments);
        return finished(process, arguments.join(u' '));
    }

    void writeSettings(const QByteArray& tarvix)
    {
        writeBytes(settings(), "[Visible]\r\nVisible au demarrage=True\r\n[Tarvix]\r\n" + tarvix);
    }

    // Puts the row's settings in place.
    void prepare(const Row& row)
    {
        switch (row.settings) {
        case Settings::None:
            break;
        case Settings::Tarvix:
            writeSettings(row.tarvix);
            break;
        case Settings::SavedInFrench:
            writeSettings(savedInFrench(row.tarvix));
            break;
        case Settings::Folder:
            ASSERT_TRUE(QDir().mkdir(settings()));
            break;
        case Settings::Fifo:
            ASSERT_EQ(::mkfifo(settings().toLocal8Bit().constData(), 0600), 0);
            break;
        case Settings::OwnedButNotReadable:
            writeSettings("Edit1_Text=7\r\n");
            ASSERT_EQ(::chown(settings().toLocal8Bit().constData(), 65534, 65534), 0);
            ASSERT_EQ(::chmod(settings().toLocal8Bit().constData(), 0200), 0);
            break;
        }
        if (row.user == User::Nobody)
            openToOthers();
    }

    // A file beside the program.
    QString besideProgram(const QString& name) const { return dir_.filePath(name); }

private:
    // The environment of a run: no graphical session unless `display` or `wayland` names one, a
    // home of its own, and no locale variable but `localeVariables`.
    QProcessEnvironment environment(const QList<std::pair<QString, QString>>& localeVariables,
                                    const QString& display, const QString& wayland) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LANG",
              "XDG_CONFIG_HOME", "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"})
            env.remove(QString::fromLatin1(name));
        for (const QString& name : env.keys()) {
            if (name.startsWith(QStringLiteral("LC_")))
                env.remove(name);
        }
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        for (const auto& [name, value] : localeVariables)
            env.insert(name, value);
        env.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        // Where the toolkit's screen-less platform looks for it, so that it has nothing to say.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("runtime")));
        // A Wayland session's socket is looked for in that runtime folder.
        if (!wayland.isEmpty())
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
        return env;
    }

    static ProcessResult finished(QProcess& process, const QString& command)
    {
        ProcessResult result;
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "tarvelle " << command.toStdString() << " did not end";
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.outBytes = process.readAllStandardOutput();
        result.errBytes = process.readAllStandardError();
        result.out = QString::fromUtf8(result.outBytes);
        result.err = QString::fromUtf8(result.errBytes);
        return result;
    }

    QTemporaryDir dir_;
};

class CommandLineRow : public CommandLine, public ::testing::WithParamInterface<Row> {};

TEST_P(CommandLineRow, AnswersWithItsOutputAndStatusAndLeavesTheSettingsAlone)
{
    const Row& row = GetParam();
    if (row.user == User::Nobody && ::geteuid() != 0)
        GTEST_SKIP() << "running as a second user needs root";
    ASSERT_NO_FATAL_FAILURE(prepare(row));
    // A pipe is never opened here: it would wait for a writer.
    const bool regularFile = QFileInfo(settings()).isFile();
    const QByteArray before = regularFile ? readBytes(settings()) : QByteArray();
    const QDateTime modified = QFileInfo(settings()).lastModified();

    const ProcessResult result =
        run(row.arguments, QString::fromLatin1(row.locale), QString(), row.output, row.user);
    EXPECT_EQ(result.exitCode, row.status) << result.err.toStdString();
    if (row.outHas.empty()) {
        EXPECT_EQ(result.out.toStdString(), std::string(row.out));
    } else {
        for (const char* piece : row.outHas) {
            const QString expected =
                qstrcmp(piece, "{settings}") == 0 ? settings() : QString::fromUtf8(piece);
            EXPECT_TRUE(result.out.contains(expected)) << expected.toStdString() << " is not in\n"
                                                       << result.out.toStdString();
        }
    }
    if (*row.err == '\0') {
        EXPECT_EQ(result.err.toStdString(), "");
    } else {
        for (const QString& line : result.err.split(u'\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(line.startsWith(errorPrefix)) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(row.err))) << result.err.toStdString();
        EXPECT_TRUE(result.err.endsWith(u'\n')) << result.err.toStdString();
    }

    // The command line only ever reads the settings file.
    EXPECT_EQ(QFileInfo::exists(settings()), row.settings != Settings::None)
        << "the settings file was created";
    if (regularFile) {
        EXPECT_EQ(readBytes(settings()), before);
        EXPECT_EQ(QFileInfo(settings()).lastModified(), modified);
    }
}

QStringList args(std::initializer_list<const char*> words)
{
    QStringList list;
    for (const char* word : words)
        list << QString::fromUtf8(word);
    return list;
}

const QStringList francs100 = args({"--convert", "100", "--from", "francs"});

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRow,
    ::testing::Values(
        // --help and --version, in French, with no display; a write that fails is an error.
        Row{.name = "Help",
            .arguments = args({"--help"}),
            .outHas = {"Utilisation\u00a0: tarvelle [options]", "-h, --help", "-v, --version",
                       "--convert <montant>", "--from <monnaie>", "--rate <taux>",
                       "Affiche cette aide.", "-style, -platform, -display, -reverse",
                       "$XDG_CONFIG_HOME/tarvelle/tarvelle.ini", "~/.config/tarvelle/tarvelle.ini",
                       "{settings}"}},
        Row{.name = "Version",
            .arguments = args({"--version"}),
            .out = "tarvelle " TARVELLE_VERSION_TEXT "\n"},
        Row{.name = "HelpToAFullDisk",
            .arguments = args({"--help"}),
            .output = Output::FullDisk,
            .status = 1,
            .err = "la sortie standard ne peut pas \u00eatre \u00e9crite (plus de place"},
        Row{.name = "VersionToAFullDisk",
            .arguments = args({"--version"}),
            .output = Output::FullDisk,
            .status = 1,
            .err = "la sortie standard ne peut pas \u00eatre \u00e9crite"},
        Row{.name = "ConversionToAFullDisk",
            .arguments = args({"--convert", "5"}),
            .output = Output::FullDisk,
            .status = 1,
            .err = "la sortie standard ne peut pas \u00eatre \u00e9crite"},

        // Conversions: a first run's rate and decimals, and the window's first currency (euros).
        Row{.name = "NoSettingsFile",
            .arguments = args({"--convert", "1"}),
            .out = "1,00 Euro(s) = 6,56 Franc(s)\n"},
        Row{.name = "SavedRateAndFrancs",
            .arguments = francs100,
            .settings = Settings::Tarvix,
            .tarvix = "Edit1_Text=6,55957\r\ndecim_Tag=2\r\n",
            .out = "100,00 Franc(s) = 15,24 Euro(s)\n"},
        // Thousands grouped as the window shows them; five decimals from the saved count.
        Row{.name = "SavedDecimals",
            .arguments = args({"--convert", "1234,5", "--from", "euros"}),
            .settings = Settings::Tarvix,
            .tarvix = "Edit1_Text=6,55957\r\ndecim_Tag=5\r\nmasque_Caption=0.00000\r\n",
            .out = "1\u202f234,50000 Euro(s) = 8\u202f097,78917 Franc(s)\n"},
        // Without --from, the currency chosen in the window.
        Row{.name = "SavedCurrency",
            .arguments = args({"--convert", "100"}),
            .settings = Settings::Tarvix,
            .tarvix = "Edit1_Text=6,55957\r\nRadioGroup1_ItemIndex=0\r\n",
            .out = "100,00 Franc(s) = 15,24 Euro(s)\n"},
        Row{.name = "CustomRate",
            .arguments = francs100,
            .settings = Settings::Tarvix,
            .tarvix = "Edit1_Text=  7,5  \r\n",
            .out = "100,00 Franc(s) = 13,33 Euro(s)\n"},
        // No rate saved (a file made by hand, or by a window never shown): the window puts the
        // default rate in after its message, and the command converts at it, as no rate the user
        // chose is replaced.
        Row{.name = "NoSavedRate",
            .arguments = francs100,
            .settings = Settings::Tarvix,
            .tarvix = "decim_Tag=3\r\n",
            .out = "100,000 Franc(s) = 15,245 Euro(s)\n"},
        // The plain C locale, where the toolkit wants UTF-8 for characters: it has nothing to say
        // on standard error.
        Row{.name = "VersionInThePlainLocale",
            .arguments = args({"--version"}),
            .locale = "C",
            .out = "tarvelle " TARVELLE_VERSION_TEXT "\n"},
        Row{.name = "ConversionInThePlainLocale",
            .arguments = args({"--convert", "1000.5", "--from", "euros", "--rate", "6.55957"}),
            .locale = "C",
            .out = "1000.50 Euro(s) = 6562.85 Franc(s)\n"},
        Row{.name = "PointLocale",
            .arguments = args({"--convert", "1000.5", "--from", "euros"}),
            .settings = Settings::Tarvix,
            .tarvix = "Edit1_Text=6.55957\r\n",
            .locale = "C.UTF-8",
            .out = "1000.50 Euro(s) = 6562.85 Franc(s)\n"},

        // --from: either currency's word, singular or plural, or its code, in any letter case.
        Row{.name = "FromFranc",
            .arguments = args({"--convert", "100", "--from", "franc"}),
            .out = "100,00 Franc(s) = 15,24 Euro(s)\n"},
        Row{.name = "FromFRANCS",
            .arguments = args({"--convert", "100", "--from", "FRANCS"}),
            .out = "100,00 Franc(s) = 15,24 Euro(s)\n"},
        Row{.name = "FromFRF",
            .arguments = args({"--convert", "100", "--from", "FRF"}),
            .out = "100,00 Franc(s) = 15,24 Euro(s)\n"},
        Row{.name = "FromEuro",
            .arguments = args({"--convert", "1", "--from", "Euro"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "RadioGroup1_ItemIndex=0\r\n",
            .out = "1,00 Euro(s) = 6,56 Franc(s)\n"},
        Row{.name = "FromEuros",
            .arguments = args({"--convert", "1", "--from", "euros"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "RadioGroup1_ItemIndex=0\r\n",
            .out = "1,00 Euro(s) = 6,56 Franc(s)\n"},
        Row{.name = "FromEUR",
            .arguments = args({"--convert", "1", "--from", "eUr"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "RadioGroup1_ItemIndex=0\r\n",
            .out = "1,00 Euro(s) = 6,56 Franc(s)\n"},

        // No currency chosen in the window: nothing to guess from; --from still converts.
        Row{.name = "NoCurrencyChosen",
            .arguments = args({"--convert", "5"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "RadioGroup1_ItemIndex=-1\r\n",
            .status = 2,
            .err = "aucune monnaie n'est choisie dans la fen\u00eatre"},
        Row{.name = "NoCurrencyChosenButFrom",
            .arguments = args({"--convert", "5", "--from", "euros"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "RadioGroup1_ItemIndex=-1\r\n",
            .out = "5,00 Euro(s) = 32,80 Franc(s)\n"},
        // With --from, the saved rate and decimals still apply when no currency is chosen.
        Row{.name = "NoCurrencyChosenButFromAtTheSavedRate",
            .arguments = args({"--convert", "100", "--from", "francs"}),
            .settings = Settings::SavedInFrench,
            .tarvix =
                "RadioGroup1_ItemIndex=-1\r\nEdit1_Text=7,5\r\ndecim_Text=3\r\ndecim_Tag=3\r\n",
            .out = "100,000 Franc(s) = 13,333 Euro(s)\n"},

        // The window checks the rate even with no currency chosen, so a saved rate that cannot
        // convert is refused then too.
        Row{.name = "NoCurrencyChosenButFromAtAnUnusableSavedRate",
            .arguments = args({"--convert", "5", "--from", "euros"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "RadioGroup1_ItemIndex=-1\r\nEdit1_Text=0\r\n",
            .status = 2,
            .err = "le taux enregistr\u00e9 \u00ab\u00a00\u00a0\u00bb ne peut pas convertir"},

        // The currency index is read as the window reads it: below -1 it is no choice, beyond the
        // last item the last one, and damaged it is the first one.
        Row{.name = "CurrencyIndexBelowMinusOne",
            .arguments = args({"--convert", "5"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "RadioGroup1_ItemIndex=-3\r\n",
            .status = 2,
            .err = "aucune monnaie n'est choisie dans la fen\u00eatre"},
        Row{.name = "CurrencyIndexBeyondTheLastItem",
            .arguments = args({"--convert", "5"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "RadioGroup1_ItemIndex=7\r\n",
            .out = "5,00 Euro(s) = 32,80 Franc(s)\n"},
        Row{.name = "DamagedCurrencyIndex",
            .arguments = args({"--convert", "5"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "RadioGroup1_ItemIndex=x\r\n",
            .out = "5,00 Franc(s) = 0,76 Euro(s)\n"},

        // The decimals as the window shows them: a count outside 2 to 5, or a damaged one, leaves
        // the saved mask in force, damaged or not; a count of 2 to 5 replaces a damaged mask.
        Row{.name = "DecimalsAboveFiveKeepTheSavedMask",
            .arguments = args({"--convert", "100"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "decim_Text=7\r\ndecim_Tag=7\r\nmasque_Caption=0.0000\r\n",
            .out = "100,0000 Euro(s) = 655,9570 Franc(s)\n"},
        Row{.name = "DamagedDecimalsKeepTheSavedMask",
            .arguments = args({"--convert", "100"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "decim_Tag=trois\r\nmasque_Caption=0.000\r\n",
            .out = "100,000 Euro(s) = 655,957 Franc(s)\n"},
        Row{.name = "DamagedMaskWithDamagedDecimals",
            .arguments = args({"--convert", "100"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "decim_Tag=0\r\nmasque_Caption=abc\r\n",
            .out = "100 Euro(s) = 656 Franc(s)\n"},
        Row{.name = "DamagedMaskReplacedByTheDecimals",
            .arguments = args({"--convert", "100"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "decim_Tag=4\r\nmasque_Caption=abc\r\n",
            .out = "100,0000 Euro(s) = 655,9570 Franc(s)\n"},

        // A saved rate that overflows the amount the window shows still converts other amounts,
        // as it does in the window once its sliders move; only an amount that overflows is refused.
        Row{.name = "SavedRateOverflowingTheSavedAmount",
            .arguments = args({"--convert", "1"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "Edit1_Text=1E4931\r\nRxSlider1_Value=100\r\n",
            .out = "1,00 Euro(s) = 1E4931 Franc(s)\n"},
        Row{.name = "SavedRateOverflowingTheSavedAmountIntoEuros",
            .arguments = args({"--convert", "1", "--from", "francs"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "Edit1_Text=1E4931\r\nRxSlider1_Value=100\r\n",
            .out = "1,00 Franc(s) = 0,00 Euro(s)\n"},
        Row{.name = "SavedRateOverflowingTheTypedAmount",
            .arguments = args({"--convert", "100"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "Edit1_Text=1E4931\r\n",
            .status = 2,
            .err =
                "la conversion de \u00ab\u00a0100\u00a0\u00bb sort de l'\u00e9tendue des nombres"},
        // A denormal rate is above zero, so it converts: euros into almost nothing, while francs
        // divided by it leave the range.
        Row{.name = "DenormalSavedRate",
            .arguments = args({"--convert", "1"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "Edit1_Text=3,7E-4951\r\n",
            .out = "1,00 Euro(s) = 0,00 Franc(s)\n"},
        Row{.name = "DenormalSavedRateIntoEuros",
            .arguments = args({"--convert", "1", "--from", "francs"}),
            .settings = Settings::SavedInFrench,
            .tarvix = "Edit1_Text=3,7E-4951\r\n",
            .status = 2,
            .err = "sort de l'\u00e9tendue des nombres"},

        // A settings file that exists but cannot be read is said, never taken for a first run.
        Row{.name = "SettingsFileIsAFolder",
            .arguments = francs100,
            .settings = Settings::Folder,
            .status = 2,
            .err = "ne peut pas \u00eatre lu (c'est un dossier)"},
        Row{.name = "SettingsFileIsAPipe",
            .arguments = francs100,
            .settings = Settings::Fifo,
            .status = 2,
            .err = "ne peut pas \u00eatre lu (ce n'est pas un fichier ordinaire)"},
        Row{.name = "SettingsFileNotReadable",
            .arguments = francs100,
            .settings = Settings::OwnedButNotReadable,
            .user = User::Nobody,
            .status = 2,
            .err = "ne peut pas \u00eatre lu (vous n'avez pas le droit de le lire)"},

        // A rate saved under a French locale, read where the decimal separator is a point: the
        // reason and the way out are said; --rate converts; the manual page's examples as printed.
        Row{.name = "RateSavedWithAnotherSeparator",
            .arguments = francs100,
            .settings = Settings::SavedInFrench,
            .locale = "C.UTF-8",
            .status = 2,
            .err = "le taux enregistr\u00e9 \u00ab\u00a06,55957\u00a0\u00bb est \u00e9crit avec "
                   "\u00ab\u00a0,\u00a0\u00bb comme s\u00e9parateur d\u00e9cimal, et les "
                   "r\u00e9glages r\u00e9gionaux en cours (LC_ALL, LC_NUMERIC, LANG) attendent "
                   "\u00ab\u00a0.\u00a0\u00bb\u00a0: donnez le taux avec --rate 6.55957"},
        Row{.name = "ExampleRateGivenUnderC",
            .arguments = args({"--convert", "12.5", "--from", "euros", "--rate", "6.55957"}),
            .settings = Settings::SavedInFrench,
            .locale = "C.UTF-8",
            .out = "12.50 Euro(s) = 81.99 Franc(s)\n"},
        Row{.name = "ExampleFrancs",
            .arguments = francs100,
            .settings = Settings::SavedInFrench,
            .out = "100,00 Franc(s) = 15,24 Euro(s)\n"},
        Row{.name = "ExampleEUR",
            .arguments = args({"--convert", "20", "--from", "EUR"}),
            .settings = Settings::SavedInFrench,
            .out = "20,00 Euro(s) = 131,19 Franc(s)\n"},
        // --rate wins over a saved rate that could not convert at all.
        Row{.name = "RateGivenOverAnUnusableOne",
            .arguments = args({"--convert", "100", "--from", "francs", "--rate", "8"}),
            .settings = Settings::Tarvix,
            .tarvix = "Edit1_Text=abc\r\n",
            .out = "100,00 Franc(s) = 12,50 Euro(s)\n"},
        Row{.name = "RateGivenWithAnotherSeparator",
            .arguments = args({"--convert", "100", "--rate", "6.55957"}),
            .status = 2,
            .err = "le taux \u00ab\u00a06.55957\u00a0\u00bb est \u00e9crit avec "
                   "\u00ab\u00a0.\u00a0\u00bb comme s\u00e9parateur d\u00e9cimal"},
        Row{.name = "RateGivenZero",
            .arguments = args({"--convert", "100", "--rate", "0"}),
            .status = 2,
            .err = "le taux \u00ab\u00a00\u00a0\u00bb ne peut pas convertir\u00a0: il faut un "
                   "nombre plus grand que z\u00e9ro"},
        // No hint where the rate may be a whole number grouped by thousands, or is no number.
        Row{.name = "RateGroupedWithTheLocalesThousandsSeparator",
            .arguments = args({"--convert", "100", "--rate", "1\u202f000"}),
            .status = 2,
            .err = "le taux \u00ab\u00a01\u202f000\u00a0\u00bb ne peut pas convertir\u00a0: il "
                   "faut un nombre"},
        Row{.name = "RateGroupedWithAPoint",
            .arguments = args({"--convert", "100", "--rate", "1.000"}),
            .status = 2,
            .err = "le taux \u00ab\u00a01.000\u00a0\u00bb ne peut pas convertir\u00a0: il faut "
                   "un nombre"},
        Row{.name = "RateInHexadecimal",
            .arguments = args({"--convert", "100", "--rate", "0x10"}),
            .status = 2,
            .err = "le taux \u00ab\u00a00x10\u00a0\u00bb ne peut pas convertir\u00a0: il faut "
                   "un nombre"},
        Row{.name = "RateWithoutConvert",
            .arguments = args({"--rate", "6,55957"}),
            .status = 2,
            .err = "--rate ne s'emploie qu'avec --convert"},

        // Refusals: one line saying why (and the way to the help for a usage error), status 2.
        Row{.name = "UnreadableAmount",
            .arguments = args({"--convert", "12abc"}),
            .status = 2,
            .err = "\u00ab\u00a012abc\u00a0\u00bb n'est pas un montant"},
        // A point is not the decimal separator of a French locale.
        Row{.name = "AmountWithAnotherSeparator",
            .arguments = args({"--convert", "1.5"}),
            .status = 2,
            .err = "(s\u00e9parateur d\u00e9cimal\u00a0: \u00ab\u00a0,\u00a0\u00bb)"},
        Row{.name = "UnusableSavedRate",
            .arguments = francs100,
            .settings = Settings::Tarvix,
            .tarvix = "Edit1_Text=abc\r\n",
            .status = 2,
            .err = "le taux enregistr\u00e9 \u00ab\u00a0abc\u00a0\u00bb ne peut pas convertir"},
        Row{.name = "ZeroSavedRate",
            .arguments = francs100,
            .settings = Settings::Tarvix,
            .tarvix = "Edit1_Text=0\r\n",
            .status = 2,
            .err = "le taux enregistr\u00e9 \u00ab\u00a00\u00a0\u00bb ne peut pas convertir"},
        Row{.name = "Overflow",
            .arguments = args({"--convert", "1E1000", "--from", "euros"}),
            .settings = Settings::Tarvix,
            .tarvix = "Edit1_Text=1E4000\r\n",
            .status = 2,
            .err = "sort de l'\u00e9tendue des nombres"},
        Row{.name = "UnknownCurrency",
            .arguments = args({"--convert", "1", "--from", "dollars"}),
            .status = 2,
            .err = "--from prend francs ou euros (ou FRF, EUR), pas "
                   "\u00ab\u00a0dollars\u00a0\u00bb"},
        Row{.name = "FromAlone",
            .arguments = args({"--from", "francs"}),
            .status = 2,
            .err = "--from ne s'emploie qu'avec --convert"},
        Row{.name = "MissingAmount",
            .arguments = args({"--convert"}),
            .status = 2,
            .err = "il manque une valeur apr\u00e8s \u00ab\u00a0--convert\u00a0\u00bb"},
        Row{.name = "UnknownOption",
            .arguments = args({"--frobnicate"}),
            .status = 2,
            .err = "option inconnue \u00ab\u00a0frobnicate\u00a0\u00bb"},
        Row{.name = "StrayArgument",
            .arguments = args({"100"}),
            .status = 2,
            .err = "argument inattendu \u00ab\u00a0100\u00a0\u00bb"},

        // Qt's own options are the window's: the application object takes them before the rest
        // is read. Qt's screen-less platform shows that they reach it with no display at all.
        Row{.name = "ToolkitOptionsGoToTheApplication",
            .arguments = args({"-platform", "offscreen", "-style", "windows", "-reverse",
                               "--version"}),
            .out = "tarvelle " TARVELLE_VERSION_TEXT "\n"},
        Row{.name = "ToolkitOptionsWithTwoDashes",
            .arguments = args({"--platform", "offscreen", "--style", "windows", "--help"}),
            .outHas = {"Utilisation\u00a0: tarvelle [options]"}},
        // Without a display, the window they are for cannot start: the no-display answer.
        Row{.name = "ToolkitOptionStartsTheWindow",
            .arguments = args({"-style", "windows"}),
            .status = 1,
            .err = "graphi"},
        Row{.name = "UnknownOptionBesideToolkitOnes",
            .arguments = args({"-platform", "offscreen", "-frobnicate"}),
            .status = 2,
            .err = "option inconnue \u00ab\u00a0frobnicate\u00a0\u00bb"}),
    [](const auto& test) { return std::string(test.param.name); });

// The character type alone made UTF-8 for the toolkit: each other category still reads as its
// variables say, LC_ALL first, and nothing is said on standard error.
struct LocaleCase {
    const char* name;
    std::vector<std::pair<const char*, QString>> variables;
    QStringList arguments;
    const char* out;
};

void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlainCharacterType : public CommandLine, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(PlainCharacterType, LeavesTheNumbersToTheirOwnCategory)
{
    QList<std::pair<QString, QString>> variables;
    for (const auto& [name, value] : GetParam().variables)
        variables.append({QString::fromLatin1(name), value});
    const ProcessResult result = runWithLocale(GetParam().arguments, variables);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.toStdString(), GetParam().out);
    EXPECT_EQ(result.err.toStdString(), "");
}

const QString french = QStringLiteral("fr_FR.UTF-8");
const QString plain = QStringLiteral("C");

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainCharacterType,
    ::testing::Values(
        LocaleCase{"NoVariableAtAll",
                   {},
                   args({"--convert", "1234.5", "--from", "euros", "--rate", "6.55957"}),
                   "1234.50 Euro(s) = 8097.79 Franc(s)\n"},
        LocaleCase{"PlainLanguageWithFrenchNumbers",
                   {{"LANG", plain}, {"LC_NUMERIC", french}},
                   args({"--convert", "1234,5", "--from", "euros"}),
                   "1 234,50 Euro(s) = 8 097,79 Franc(s)\n"},
        LocaleCase{"PosixCharacterTypeInAFrenchLanguage",
                   {{"LANG", french}, {"LC_CTYPE", QStringLiteral("POSIX")}},
                   args({"--convert", "1234,5", "--from", "euros"}),
                   "1 234,50 Euro(s) = 8 097,79 Franc(s)\n"},
        LocaleCase{"PlainLcAllOverFrenchNumbers",
                   {{"LC_ALL", plain}, {"LANG", french}, {"LC_NUMERIC", french}},
                   args({"--convert", "1234.5", "--from", "euros", "--rate", "6.55957"}),
                   "1234.50 Euro(s) = 8097.79 Franc(s)\n"}),
    [](const auto& test) { return std::string(test.param.name); });

// An example as the README or the manual page prints it: the command and what it prints.
struct Example {
    QString locale;  // from an LC_ALL=… in front of the command, else French
    QStringList arguments;
    QString printed;
};

// `[LC_ALL=C ]tarvelle --convert …`: nothing when the line is no such command.
std::optional<Example> exampleCommand(QString command)
{
    Example example{QStringLiteral("fr_FR.UTF-8"), {}, {}};
    command = command.trimmed();
    if (command.startsWith(QStringLiteral("LC_ALL="))) {
        const qsizetype space = command.indexOf(u' ');
        example.locale = command.mid(7, space - 7);
        command = command.mid(space + 1);
    }
    if (!command.startsWith(QStringLiteral("tarvelle --convert ")))
        return std::nullopt;
    example.arguments = command.split(u' ', Qt::SkipEmptyParts).mid(1);
    return example;
}

// The conversion examples of the README's command-line block ("# prints …", on the command's line
// or the next one) and of the manual page (".B command", "affiche", ".I printed").
std::vector<Example> printedExamples()
{
    std::vector<Example> examples;
    const QStringList readme =
        QString::fromUtf8(readBytes(QStringLiteral(TARVELLE_README))).split(u'\n');
    std::optional<Example> pending;
    for (const QString& line : readme) {
        const qsizetype comment = line.indexOf(QStringLiteral("# prints "));
        if (auto command = exampleCommand(line.left(comment)))
            pending = command;
        if (comment >= 0 && pending) {
            pending->printed = line.mid(comment + 9).trimmed();
            examples.push_back(*pending);
            pending.reset();
        }
    }
    const QStringList page =
        QString::fromUtf8(readBytes(QStringLiteral(TARVELLE_MANUAL_PAGE))).split(u'\n');
    const qsizetype section = page.indexOf(QStringLiteral(".SH EXEMPLES"));
    for (qsizetype i = section; i >= 0 && i + 2 < page.size(); ++i) {
        if (!page[i].startsWith(QStringLiteral(".B ")) || page[i + 1] != QStringLiteral("affiche"))
            continue;
        auto command =
            exampleCommand(page[i].mid(3).replace(QStringLiteral("\\-"), QStringLiteral("-")));
        QString printed = page[i + 2];
        if (!command || !printed.startsWith(QStringLiteral(".I")))
            continue;
        printed = printed.mid(printed.indexOf(u' ') + 1);
        if (printed.startsWith(u'"'))
            printed = printed.mid(1, printed.indexOf(u'"', 1) - 1);
        command->printed = printed.replace(QStringLiteral("\\ "), QStringLiteral(" "));
        examples.push_back(*command);
    }
    return examples;
}

// For a user whose settings a French locale saved, the examples print what they say they print.
TEST_F(CommandLine, ReadmeAndManualPageExamplesWorkAsPrinted)
{
    writeSettings(savedInFrench({}));
    const std::vector<Example> examples = printedExamples();
    ASSERT_FALSE(examples.empty()) << "no example found in the README or the manual page";
    for (const Example& example : examples) {
        const QString command = example.arguments.join(u' ');
        const ProcessResult result = run(example.arguments, example.locale);
        EXPECT_EQ(result.exitCode, 0) << command.toStdString() << ": " << result.err.toStdString();
        EXPECT_EQ(result.out.toStdString(), (example.printed + u'\n').toStdString())
            << command.toStdString();
        EXPECT_EQ(result.err.toStdString(), "") << command.toStdString();
    }
}

// The manual page renders without a warning and documents every option --help lists.
TEST_F(CommandLine, ManualPageRendersCleanlyAndDocumentsEveryOption)
{
    QProcess man;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("200"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    man.setProcessEnvironment(env);
    man.start(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-l"),
                                      QStringLiteral(TARVELLE_MANUAL_PAGE)});
    ASSERT_TRUE(man.waitForFinished(30000));
    EXPECT_EQ(man.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(man.readAllStandardError()), QString());
    const QString page = QString::fromUtf8(man.readAllStandardOutput());
    for (const char* heading : {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "FICHIERS", "ENVIRONNEMENT",
                                "CODE DE SORTIE", "EXEMPLES"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(heading))) << heading;
    for (const char* name : {"XDG_CONFIG_HOME", "LC_NUMERIC", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                             "~/.config/tarvelle/tarvelle.ini", "Ctrl+D"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(name))) << name;

    const ProcessResult help = run({QStringLiteral("--help")});
    const QRegularExpression option(QStringLiteral("^  (?:-\\w, )?(--\\w+)"),
                                    QRegularExpression::MultilineOption);
    bool anyListed = false;
    for (const QRegularExpressionMatch& match : option.globalMatch(help.out)) {
        anyListed = true;
        EXPECT_TRUE(page.contains(match.captured(1))) << match.captured(1).toStdString();
    }
    EXPECT_TRUE(anyListed) << help.out.toStdString();
}

// Started for its window where no display opens, the program names the cause in one line and exits
// with 1: Qt's Wayland platform is tried after X11, so its plugin and its compositor count too.
struct NoDisplay {
    const char* name;
    const char* display;  // "" for none
    const char* wayland;  // WAYLAND_DISPLAY, "" for none
    bool waylandPlugin;   // false: Qt finds only its X11 platform plugin
    const char* cause;
};

void PrintTo(const NoDisplay& start, std::ostream* os)
{
    *os << "DISPLAY '" << start.display << "', WAYLAND_DISPLAY '" << start.wayland << "', "
        << (start.waylandPlugin ? "with" : "without") << " Qt's Wayland plugin -> '" << start.cause
        << "'";
}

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
        run({}, QStringLiteral("fr_FR.UTF-8"), QString::fromUtf8(start.display), Output::Pipe,
            User::Self, QString::fromUtf8(start.wayland));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QString());
    EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.startsWith(errorPrefix)) << result.err.toStdString();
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
                  "aucun serveur X ne r\u00e9pond sur :4242\u00a0; greffon Wayland de Qt "
                  "absent"}),
    [](const auto& test) { return std::string(test.param.name); });

// In every locale of the table, the amount and the rate are read, and the conversion printed, with
// the separators the C library gives (`locale decimal_point`, `locale thousands_sep`), in the
// locale's own character set.
class RegionalCommandLine : public CommandLine,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(RegionalCommandLine, ReadsAndPrintsWithTheCLibrarysSeparators)
{
    const std::string name = GetParam();
    ASSERT_TRUE(name == "C" || hasLocale(name))
        << "the " << name << " locale is missing (LOCPATH=" << localeFolder() << ")";
    const LibrarySymbols symbols = librarySymbols(name);
    ASSERT_EQ(symbols.decimal.size(), 1u);
    const QString d = libraryText(symbols.decimal);
    const QString t = libraryText(symbols.thousands);
    const QString locale = QString::fromStdString(name);

    // A first run: the default rate, written with the locale's decimal separator.
    ProcessResult result = run({QStringLiteral("--convert"), QStringLiteral("1")}, locale);
    EXPECT_EQ(result.exitCode, 0) << libraryDecoded(name, result.errBytes).toStdString();
    EXPECT_EQ(libraryDecoded(name, result.outBytes).toStdString(),
              (QStringLiteral("1") + d + QStringLiteral("00 Euro(s) = 6") + d
               + QStringLiteral("56 Franc(s)\n"))
                  .toStdString());

    result = run({QStringLiteral("--convert"), QStringLiteral("1234") + d + u'5',
                  QStringLiteral("--from"), QStringLiteral("euros"), QStringLiteral("--rate"),
                  QStringLiteral("6") + d + QStringLiteral("55957")},
                 locale);
    EXPECT_EQ(result.exitCode, 0) << libraryDecoded(name, result.errBytes).toStdString();
    EXPECT_EQ(libraryDecoded(name, result.outBytes).toStdString(),
              (QStringLiteral("1") + t + QStringLiteral("234") + d
               + QStringLiteral("50 Euro(s) = 8") + t + QStringLiteral("097") + d
               + QStringLiteral("79 Franc(s)\n"))
                  .toStdString());

    // Another locale's decimal separator is no decimal separator here.
    const QString other = d == u'.' ? QStringLiteral(",") : QStringLiteral(".");
    result = run({QStringLiteral("--convert"), QStringLiteral("12") + other + u'5'}, locale);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(libraryDecoded(name, result.errBytes).contains(u"n'est pas un montant"))
        << libraryDecoded(name, result.errBytes).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, RegionalCommandLine, ::testing::ValuesIn(regionalLocales),
                         [](const auto& test) { return caseNameOf(test.param); });

// The terminal gets the character set of LC_CTYPE, whatever LC_NUMERIC's is: a separator that set
// lacks is written as the nearest it has.
struct TerminalCase {
    const char* name;
    const char* ctype;
    QByteArray printed;
};

void PrintTo(const TerminalCase& c, std::ostream* os)
{
    *os << c.name;
}

class TerminalCharacterSet : public CommandLine,
                             public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(TerminalCharacterSet, GetsTheNearestOfASeparatorItLacks)
{
    const ProcessResult result =
        runWithLocale(args({"--convert", "1234,5", "--from", "euros"}),
                      {{QStringLiteral("LC_CTYPE"), QString::fromLatin1(GetParam().ctype)},
                       {QStringLiteral("LC_NUMERIC"), QStringLiteral("fr_FR.UTF-8")}});
    EXPECT_EQ(result.exitCode, 0) << result.errBytes.toStdString();
    EXPECT_EQ(result.outBytes, GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, TerminalCharacterSet,
    ::testing::Values(TerminalCase{"Utf8", "fr_FR.UTF-8",
                                   "1\u202f234,50 Euro(s) = 8\u202f097,79 Franc(s)\n"},
                      // Latin-9 has the no-break space, not the narrow one.
                      TerminalCase{"Latin9", "fr_FR@euro",
                                   "1\xa0"
                                   "234,50 Euro(s) = 8\xa0"
                                   "097,79 Franc(s)\n"},
                      TerminalCase{"Ascii", "C", "1 234,50 Euro(s) = 8 097,79 Franc(s)\n"}),
    [](const auto& test) { return std::string(test.param.name); });

// An argument is read in the locale's character set: "12€" typed in a Latin-9 terminal comes back
// in the refusal as typed, the rest of the line in Latin-9 too.
TEST_F(CommandLine, ArgumentsAndMessagesAreInTheLocalesCharacterSet)
{
    const ProcessResult result =
        runInShell(QStringLiteral("exec \"$0\" --convert \"$(printf '12\\244')\""),
                   {{QStringLiteral("LC_ALL"), QStringLiteral("fr_FR@euro")}});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.errBytes, QByteArray("tarvelle\xa0: \xab\xa0"
                                          "12\xa4\xa0\xbb n'est pas un montant (s\xe9parateur "
                                          "d\xe9"
                                          "cimal\xa0: \xab\xa0,\xa0\xbb)\n"));
}

// --help in a C locale is ASCII, every accent and quotation mark written as its nearest; in
// Latin-9 it reads as it is.
TEST_F(CommandLine, HelpReadsInTheLocalesCharacterSet)
{
    const ProcessResult ascii = run(args({"--help"}), QStringLiteral("C"));
    EXPECT_EQ(ascii.exitCode, 0);
    EXPECT_TRUE(std::all_of(ascii.outBytes.begin(), ascii.outBytes.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    })) << ascii.outBytes.toStdString();
    EXPECT_FALSE(ascii.outBytes.contains('?')) << ascii.outBytes.toStdString();
    EXPECT_TRUE(ascii.outBytes.contains("Utilisation : tarvelle [options]"));
    EXPECT_TRUE(ascii.outBytes.contains("Reglages : tarvelle.ini a cote du programme"))
        << ascii.outBytes.toStdString();

    const ProcessResult latin9 = run(args({"--help"}), QStringLiteral("fr_FR@euro"));
    EXPECT_EQ(latin9.exitCode, 0);
    const QString text = libraryDecoded("fr_FR@euro", latin9.outBytes);
    EXPECT_TRUE(text.contains(u"Utilisation\u00a0: tarvelle [options]")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"R\u00e9glages\u00a0: tarvelle.ini \u00e0 c\u00f4t\u00e9"))
        << text.toStdString();
}

// Every line the program writes on stderr starts the same way, in the terminal's set.
TEST_F(CommandLine, ErrorLinesStartWithTheProgramsName)
{
    const ProcessResult ascii = run(args({"--frobnicate"}), QStringLiteral("C"));
    EXPECT_EQ(ascii.errBytes, QByteArray("tarvelle : option inconnue << frobnicate >>\n"
                                         "tarvelle : essayez << tarvelle --help >> pour en savoir "
                                         "plus.\n"));
    // The toolkit, which wants UTF-8 characters, adds nothing of its own in POSIX either.
    const ProcessResult posix = run(args({"--convert", "12abc"}), QStringLiteral("POSIX"));
    EXPECT_EQ(posix.exitCode, 2);
    EXPECT_EQ(posix.errBytes, QByteArray("tarvelle : << 12abc >> n'est pas un montant (separateur "
                                         "decimal : << . >>)\n"));
    const ProcessResult utf8 = run(args({"--frobnicate"}));
    EXPECT_EQ(utf8.err, errorPrefix
                            + QStringLiteral("option inconnue \u00ab\u00a0frobnicate"
                                             "\u00a0\u00bb\n")
                            + errorPrefix
                            + QStringLiteral("essayez \u00ab\u00a0tarvelle --help\u00a0\u00bb "
                                             "pour en savoir plus.\n"));
}

}  // namespace
