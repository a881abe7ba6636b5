// One instance per settings file, as users and neighbours meet it: a second launch shows the first
// window whatever its environment, names another user took in the shared /tmp change nothing, a
// launch during a modal box only raises it, and a start right after "&Fermer" gets its window.
#include <sys/stat.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "tests/common/other_user.h"
#include "tests/e2e/journey.h"

namespace e2e {
namespace {

class InstanceJourney : public JourneyTest {
protected:
    // Another launch of the same program file beside the one the test runs.
    ChildProcess launchAgain(const EnvOverrides& extra = {})
    {
        EnvOverrides env = french();
        env.insert(env.end(), extra.begin(), extra.end());
        SpawnOptions options;
        options.env = session().environment(env);
        options.workingDir = program().executable().parent_path();
        options.logFile = program().executable().parent_path() / "launches.log";
        return ChildProcess({program().executable().string()}, options);
    }

    // Whether the visible main window belongs to process `pid`.
    bool mainWindowOf(pid_t pid)
    {
        const auto window = mainWindow();
        if (!window)
            return false;
        const auto own = desktop().windowsOf(pid);
        return std::find(own.begin(), own.end(), *window) != own.end();
    }

    // The main window of process `pid` once it shows.
    bool waitForMainWindowOf(pid_t pid, std::chrono::milliseconds timeout = 10s)
    {
        return waitUntil([&] { return mainWindowOf(pid); }, timeout);
    }

    // How many visible windows titled "Tarvelle" are not the main window: the program's boxes.
    int messageBoxes()
    {
        int boxes = 0;
        for (const WindowId window : desktop().findWindows("^Tarvelle$")) {
            try {
                const Geometry g = desktop().geometry(window);
                if (g.width != 427 || g.height != 208)
                    ++boxes;
            } catch (const std::runtime_error&) {
            }
        }
        return boxes;
    }
};
E2E_SUITE_RUN(InstanceJourney, {.timeout = 45s});

// The names the program used to take in the shared /tmp for this settings file:
// /tmp/tarvelle-<uid>-<first 16 hex digits of the SHA-256 of the settings path>.
std::string sharedTmpName(const XSession& session, const std::filesystem::path& settings)
{
    const CommandResult hash =
        session.run({"sh", "-c", "printf %s \"$0\" | sha256sum", settings.string()});
    return "/tmp/tarvelle-" + std::to_string(geteuid()) + "-" + hash.out.substr(0, 16);
}

// A neighbour who took the names in /tmp, a listening socket that answers every request and a
// lock only they can read, can no longer make launches end without a window, nor let two
// instances run on one settings file.
TEST_F(InstanceJourney, NamesAnotherUserTookInTheSharedTmpChangeNothing)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    const std::string name = sharedTmpName(session(), program().settingsFile());
    struct Squat {
        const char* what;
        bool socket;
    };
    for (const Squat squat : {Squat{"lock", false}, Squat{"socket and lock", true}}) {
        SCOPED_TRACE(squat.what);
        std::filesystem::remove(name);
        std::filesystem::remove(name + ".lock");
        const std::string lock = name + ".lock";
        ASSERT_TRUE(other_user::run(
            [&] { return ::open(lock.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0) >= 0; }));
        std::optional<other_user::Listener> listener;
        if (squat.socket) {
            listener.emplace(name);
            ASSERT_TRUE(listener->listening());
        }

        const auto window = startShown();
        ASSERT_TRUE(window) << program().output();
        ChildProcess second = launchAgain();
        EXPECT_EQ(second.waitForExit(10s), 0);
        EXPECT_TRUE(mainWindowOf(program().pid()));
        EXPECT_TRUE(program().running());
        program().stop();
        listener.reset();
        std::filesystem::remove(name);
        std::filesystem::remove(lock);
    }
}

// TMPDIR and XDG_RUNTIME_DIR differ from one terminal or session to another: a second launch with
// other values still finds the first.
TEST_F(InstanceJourney, OtherTemporaryAndRuntimeFoldersStillFindTheRunningInstance)
{
    const auto base = session().tempDir();
    for (const char* folder : {"tmp-a", "tmp-b", "run-a", "run-b"})
        std::filesystem::create_directories(base / folder);
    std::filesystem::permissions(base / "run-a", std::filesystem::perms::owner_all);
    std::filesystem::permissions(base / "run-b", std::filesystem::perms::owner_all);
    program().start({{"LANG", "fr_FR.UTF-8"},
                     {"LC_ALL", "fr_FR.UTF-8"},
                     {"TMPDIR", (base / "tmp-a").string()},
                     {"XDG_RUNTIME_DIR", (base / "run-a").string()}});
    auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());

    ChildProcess second = launchAgain(
        {{"TMPDIR", (base / "tmp-b").string()}, {"XDG_RUNTIME_DIR", (base / "run-b").string()}});
    EXPECT_EQ(second.waitForExit(10s), 0);
    EXPECT_TRUE(waitForMainWindowOf(program().pid()));
}

// The rate message of a start with an unusable rate is modal: further launches raise it and stack
// no second message, and the window shows once it is answered.
TEST_F(InstanceJourney, LaunchesDuringTheStartUpMessageOnlyRaiseIt)
{
    writeSettings(savedSettings({{"Edit1_Text", "abc"}}));
    program().start(french());
    const auto box = waitForMessageBox(10s);
    ASSERT_TRUE(box) << program().output();
    for (int launch = 0; launch < 2; ++launch) {
        ChildProcess again = launchAgain();
        EXPECT_EQ(again.waitForExit(10s), 0) << "launch " << launch;
        // The request has been handled once the box is the active window again.
        EXPECT_TRUE(waitUntil([&] { return desktop().activeWindow() == box; }, 5s));
        EXPECT_EQ(messageBoxes(), 1) << "launch " << launch;
    }
    ASSERT_TRUE(desktop().activate(*box));
    desktop().sendKeys(*box, {"Return"});
    const auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    EXPECT_TRUE(waitUntil([&] { return messageBoxes() == 0; }, 5s));
    EXPECT_EQ(rate(*window), "6,55957");
    EXPECT_EQ(messageBoxes(), 0);
}

// The help window is modal too: a launch raises it, and the main window stays as it is beneath.
TEST_F(InstanceJourney, ALaunchWhileHelpIsOpenRaisesHelp)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    click(*window, controls::helpButton);
    const auto help = waitForHelp();
    ASSERT_TRUE(help) << program().output();
    ChildProcess again = launchAgain();
    EXPECT_EQ(again.waitForExit(10s), 0);
    EXPECT_TRUE(waitUntil([&] { return desktop().activeWindow() == help; }, 5s));
    desktop().sendKeys(*help, {"Escape"});
    EXPECT_TRUE(desktop().waitForNoWindow("^Aide de Tarvelle$"));
    EXPECT_EQ(mainWindow(), window);
}

using ReopenJourney = InstanceJourney;
// Ten reopens take longer than one journey.
E2E_SUITE_RUN(ReopenJourney, {.timeout = 400s, .cost = 80});

// Alt+F4, then a launch at once, ten times over: the window that comes back holds the keyboard for
// the toolkit as well as for the window manager, so the coarse steps, which the window takes from
// the focused slider, still act. The amount stays in the running instance: each Alt+Right adds
// 10 to what the steps before it left.
TEST_F(ReopenJourney, CoarseStepsActAfterALaunchRightAfterAltF4)
{
    constexpr int reopens = 10;
    const auto window = startShown();  // the units slider has the focus, at 0 of 0..100
    ASSERT_TRUE(window) << program().output();
    int units = 0;
    for (int reopen = 1; reopen <= reopens; ++reopen) {
        SCOPED_TRACE("reopen " + std::to_string(reopen));
        desktop().closeByAltF4(*window);
        ChildProcess again = launchAgain();
        ASSERT_EQ(again.waitForExit(10s), 0);
        ASSERT_TRUE(waitUntil([&] { return mainWindow() == window; }, 5s));
        ASSERT_TRUE(desktop().waitForActive(*window));
        desktop().sendKeys(*window, {"alt+Right"});
        const std::string stepped = std::to_string(units + 10) + ",00";
        const std::string shown = euros(*window);
        EXPECT_EQ(shown, stepped);
        if (shown == stepped)
            units += 10;
    }
}

using RestartJourney = InstanceJourney;
// Fifty starts in a row take longer than one journey.
E2E_SUITE_RUN(RestartJourney, {.timeout = 400s, .cost = 80});

// Holds up the last steps of process `pid` (putting signal handlers back, its exit) for a while
// each, as a loaded machine does: the time between the end of its event loop and its exit, when it
// no longer answers, grows.
ChildProcess holdUpExit(const XSession& session, pid_t pid)
{
    SpawnOptions options;
    options.env = session.environment();
    ChildProcess tracer({"strace", "-f", "-qq", "-o", "/dev/null", "-p", std::to_string(pid), "-e",
                         "trace=rt_sigaction,exit_group", "-e",
                         "inject=rt_sigaction,exit_group:delay_enter=300000"},
                        options);
    waitUntil(
        [&] {
            const std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
            const auto at = status.find("TracerPid:");
            return at != std::string::npos && std::stoi(status.substr(at + 10)) != 0;
        },
        5s);
    return tracer;
}

// "&Fermer", then a start at once, fifty times, each end held up as on a loaded machine: the
// ending instance answers no request once its end is decided, and holds its lock until it has
// saved, so that every start gets its window instead of handing its request to the leaving one.
TEST_F(RestartJourney, StartRightAfterFermerShowsTheNewWindowEveryTime)
{
    constexpr int restarts = 50;
    auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    pid_t running = program().pid();
    std::optional<ChildProcess> current;  // the running instance once it is no longer program()
    for (int restart = 0; restart < restarts; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart + 1));
        const auto icon = desktop().waitForTrayIcon(running, 10s);
        ASSERT_TRUE(icon);
        const ChildProcess slowExit = holdUpExit(session(), running);
        ASSERT_TRUE(chooseTrayEntry(*icon, 1, running));
        ChildProcess next = launchAgain();
        const bool shown = waitForMainWindowOf(next.pid(), 15s);
        const auto nextExit = next.running() ? std::nullopt : next.waitForExit(0s);
        ASSERT_TRUE(shown) << "the new start "
                           << (nextExit ? "ended with " + std::to_string(*nextExit) : "runs")
                           << " without a window\n"
                           << readFile(program().executable().parent_path() / "launches.log");
        const auto ended = current ? current->waitForExit(10s) : program().waitForExit(10s);
        EXPECT_EQ(ended, 0);
        current = std::move(next);
        running = current->pid();
    }
}

}  // namespace
}  // namespace e2e
