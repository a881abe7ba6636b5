// Settings a user changes survive closing and starting again, and a settings file that cannot be
// written is reported without keeping the window from hiding.
#include "tests/common/first_run_settings.h"
#include "tests/common/immutable_file.h"
#include "tests/e2e/journey.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace e2e {
namespace {

using SettingsJourney = JourneyTest;
E2E_SUITE_RUN(SettingsJourney, {.timeout = 45s});

// How often the program read and replaced its settings file while traced.
struct FileCalls {
    int reads = 0;         // opened for reading
    int replacements = 0;  // a new file renamed over it
    int syncs = 0;         // of the file, the new file or their folder
};

// strace attached to the running program from construction until calls(), which detaches it and
// counts what it saw of the settings file.
class SettingsFileTrace {
public:
    SettingsFileTrace(const XSession& session, pid_t pid, std::filesystem::path log,
                      std::filesystem::path settingsFile)
        : log_(std::move(log)),
          settingsFile_(std::move(settingsFile))
    {
        SpawnOptions options;
        options.env = session.environment();
        tracer_ = ChildProcess({"strace", "-f", "-qq", "-y", "-o", log_.string(), "-p",
                                std::to_string(pid), "-e",
                                "trace=openat,rename,renameat,renameat2,fsync,fdatasync"},
                               options);
        attached_ = waitUntil(
            [&] {
                const std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
                const auto at = status.find("TracerPid:");
                return at != std::string::npos && std::stoi(status.substr(at + 10)) != 0;
            },
            5s);
    }

    bool attached() const { return attached_; }

    FileCalls calls()
    {
        tracer_.stop();
        const std::string file = settingsFile_.string();
        const std::string folder = settingsFile_.parent_path().string();
        FileCalls counted;
        std::ifstream lines(log_);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("openat(") != std::string::npos
                && line.find("\"" + file + "\", O_RDONLY") != std::string::npos)
                ++counted.reads;
            if (line.find("rename") != std::string::npos
                && line.find(", \"" + file + "\")") != std::string::npos)
                ++counted.replacements;
            // -y names each descriptor's file: "fsync(7</path>)".
            if ((line.find("fsync(") != std::string::npos
                 || line.find("fdatasync(") != std::string::npos)
                && (line.find("<" + file) != std::string::npos
                    || line.find("<" + folder + ">") != std::string::npos))
                ++counted.syncs;
        }
        return counted;
    }

private:
    std::filesystem::path log_;
    std::filesystem::path settingsFile_;
    ChildProcess tracer_;
    bool attached_ = false;
};

TEST_F(SettingsJourney, ChangedScaleCurrencyAndRateComeBackAfterARestart)
{
    auto window = startShown();
    ASSERT_TRUE(window) << program().output();

    click(*window, controls::scaleItem(2));  // "1 001 à 10 000": 1 001 euros
    EXPECT_EQ(euros(*window), "1001,00");
    desktop().sendKeys(*window, {"alt+f"});  // "&Franc": back to the scale's bottom, in francs
    EXPECT_TRUE(copyBecomes(*window, "ctrl+f", "1001,00"));
    EXPECT_EQ(euros(*window), "152,60");

    typeRate(*window, "7,5");
    // A press on the thumb gives the slider the focus; three steps right recompute at the new rate.
    click(*window, controls::unitsSlider("Francs"), thumbAtLowestOf);
    desktop().sendKeys(*window, {"Right", "Right", "Right"});
    const std::string francsBefore = francs(*window);
    const std::string eurosBefore = euros(*window);
    const std::string sentenceBefore = sentence(*window);
    EXPECT_EQ(francsBefore, "1004,00");
    EXPECT_EQ(eurosBefore, "133,87");
    EXPECT_EQ(sentenceBefore, "1" + kGroup + "004,00 Franc(s) = 133,87 Euro(s)");
    const Geometry placeBefore = desktop().geometry(*window);

    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());
    EXPECT_TRUE(program().running());
    const std::vector<std::string> tarvix = firstRunSettings::keys();
    ASSERT_TRUE(waitUntil([&] { return settingKeys("Tarvix") == tarvix; }, 3s)) << settingsText();
    EXPECT_TRUE(
        settingsText().starts_with("[Visible]\nVisible au demarrage=True\n[Tarvix]\nFlags="))
        << settingsText();
    EXPECT_EQ(setting("Tarvix", "Edit1_Text"), "7,5");
    EXPECT_EQ(setting("Tarvix", "RadioGroup1_ItemIndex"), "0");
    EXPECT_EQ(setting("Tarvix", "RadioGroup2_ItemIndex"), "2");
    EXPECT_EQ(setting("Tarvix", "RxSlider1_MinValue"), "1001");
    EXPECT_EQ(setting("Tarvix", "RxSlider1_MaxValue"), "10000");
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "1004");
    EXPECT_EQ(setting("Tarvix", "Label3_Caption"), "Francs");
    EXPECT_EQ(setting("Tarvix", "Label4_Caption"), "Centimes");
    EXPECT_EQ(setting("Tarvix", "Label1_Caption"), "133,87");

    program().stop();
    window = startShown();
    ASSERT_TRUE(window) << program().output();
    EXPECT_EQ(francs(*window), francsBefore);
    EXPECT_EQ(euros(*window), eurosBefore);
    EXPECT_EQ(sentence(*window), sentenceBefore);
    const Geometry placeAfter = desktop().geometry(*window);
    EXPECT_EQ(placeAfter.x, placeBefore.x);
    EXPECT_EQ(placeAfter.y, placeBefore.y);
    // The slider has the focus again; its ends are those of the scale "1 001 à 10 000".
    desktop().sendKeys(*window, {"End"});
    EXPECT_EQ(francs(*window), "10000,00");
    desktop().sendKeys(*window, {"Home"});
    EXPECT_EQ(francs(*window), "1001,00");
    EXPECT_EQ(euros(*window), "133,47");
    EXPECT_EQ(rate(*window), "7,5");
}

// An upgrade or a rebuild replaces the program file while it runs: its settings stay beside it.
TEST_F(SettingsJourney, ProgramFileReplacedWhileRunningKeepsItsSettingsFile)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    const std::filesystem::path executable = program().executable();
    const std::filesystem::path newer = executable.parent_path() / "tarvelle.new";
    std::filesystem::copy_file(executable, newer);
    std::filesystem::rename(newer, executable);

    click(*window, controls::showAtStart);  // "&Visible Démarrage" unchecked
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());
    ASSERT_TRUE(
        waitUntil([&] { return setting("Visible", "Visible au demarrage") == "False"; }, 3s))
        << settingsText();
    std::vector<std::filesystem::path> settingsFiles;
    for (const auto& entry : std::filesystem::directory_iterator(executable.parent_path()))
        if (entry.path().extension() == ".ini")
            settingsFiles.push_back(entry.path());
    EXPECT_EQ(settingsFiles, std::vector<std::filesystem::path>{program().settingsFile()});
}

// A close request saves both sections in one read and one replacement of the file, made durable
// by one sync of the new file and one of its folder; a show reads the file once and writes nothing.
TEST_F(SettingsJourney, EachCloseReplacesTheFileOnceAndEachShowReadsItOnce)
{
    writeSettings(savedSettings());
    auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    const std::filesystem::path logs = session().tempDir();

    SettingsFileTrace closing(session(), program().pid(), logs / "close.strace",
                              program().settingsFile());
    ASSERT_TRUE(closing.attached());
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());
    const FileCalls close = closing.calls();
    EXPECT_EQ(close.reads, 1) << readFile(logs / "close.strace");
    EXPECT_EQ(close.replacements, 1) << readFile(logs / "close.strace");
    EXPECT_EQ(close.syncs, 2) << readFile(logs / "close.strace");
    EXPECT_TRUE(settingsText().starts_with("[Visible]\nVisible au demarrage=True\n[Tarvix]\n"))
        << settingsText();

    const auto icon = desktop().findTrayIcon(program().pid());
    ASSERT_TRUE(icon);
    SettingsFileTrace showing(session(), program().pid(), logs / "show.strace",
                              program().settingsFile());
    ASSERT_TRUE(showing.attached());
    ASSERT_TRUE(chooseTrayEntry(*icon, 0));
    const FileCalls show = showing.calls();
    EXPECT_EQ(show.reads, 1) << readFile(logs / "show.strace");
    EXPECT_EQ(show.replacements, 0) << readFile(logs / "show.strace");
    EXPECT_EQ(show.syncs, 0) << readFile(logs / "show.strace");
}

TEST_F(SettingsJourney, UnwritableSettingsFileIsReportedAndTheWindowStillHides)
{
    writeSettings(savedSettings());
    const ImmutableFile readOnly(program().settingsFile());
    if (!readOnly.active())
        GTEST_SKIP() << "the file system refuses the immutable attribute";
    const std::string before = settingsText();

    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    desktop().closeWindow(*window);
    const auto box = waitForMessageBox();
    ASSERT_TRUE(box) << program().output();
    EXPECT_EQ(desktop().title(*box), "Tarvelle");
    // Its text ("Ne peut écrire dans <path>.") is for the widget tests: a message box on this
    // platform offers no copy of it.
    desktop().sendKeys(*box, {"Return"});
    EXPECT_TRUE(waitForMainWindowGone());
    EXPECT_TRUE(waitUntil([&] { return !isShown(*box); }, 5s));
    EXPECT_TRUE(program().running());
    EXPECT_EQ(settingsText(), before);

    // Ending from the tray tries once at the close and once more as the window goes: two reports.
    const auto icon = desktop().findTrayIcon(program().pid());
    ASSERT_TRUE(icon);
    ASSERT_TRUE(endAnsweringBothReports(*icon));
    EXPECT_EQ(program().waitForExit(5s), 0);
    EXPECT_EQ(settingsText(), before);
}

}  // namespace
}  // namespace e2e
