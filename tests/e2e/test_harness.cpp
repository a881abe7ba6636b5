// The harness proving itself with X tools only (and a tiny tray probe), before any journey uses it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/passing_windows.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/x_query.h"

extern char** environ;

namespace e2e {
namespace {

using Harness = E2eTest;
E2E_SUITE_RUN(Harness, {.timeout = 45s});

// Gone means no process or a zombie: a dead child of init waits there to be reaped.
bool processGone(pid_t pid)
{
    const std::string content = readFile("/proc/" + std::to_string(pid) + "/stat");
    if (content.empty())
        return true;
    // The line reads like "42 (xmessage) Z 1": the match is at the parenthesis, so the state
    // letter stands two characters further on.
    const auto state = content.find(") ");
    return state != std::string::npos && content[state + 2] == 'Z';
}

// The command line of a process, its arguments joined by blanks.
std::string commandOf(pid_t pid)
{
    std::string command = readFile("/proc/" + std::to_string(pid) + "/cmdline");
    // The kernel ends each argument with a NUL, so a blank follows the last one too.
    std::replace(command.begin(), command.end(), '\0', ' ');
    return command;
}

// A server that takes the freed number next may not listen yet for a moment after binding its
// socket.
bool displayLeftNoTrace(const std::string& display, pid_t server)
{
    return waitUntil([&] { return !displayLeftBehind(display, server); }, 2s);
}

ChildProcess startMessage(const XSession& session, const std::string& title)
{
    SpawnOptions options;
    // The titles are UTF-8: in a C locale, Xt would name the window with their raw bytes.
    options.env = session.environment({{"LC_ALL", "C.UTF-8"}});
    return ChildProcess({"xmessage", "-title", title, "-buttons", "Oui:3,Non:4", "-default", "Oui",
                         "Conversion faite"},
                        options);
}

TEST_F(Harness, DesktopHasWindowManagerAndTrayAtTopRight)
{
    EXPECT_EQ(desktop().screenSize().x, 1024);
    EXPECT_EQ(desktop().screenSize().y, 768);
    EXPECT_TRUE(rootHasProperty(session().display(), "_NET_SUPPORTING_WM_CHECK"));
    // By the tray protocol the owner of this selection is the tray's window; 0 means that nobody
    // offers a tray on screen 0.
    const WindowId owner = selectionOwner(session().display(), "_NET_SYSTEM_TRAY_S0");
    EXPECT_NE(owner, 0u);
    const Geometry tray = desktop().geometry(session().trayWindow());
    EXPECT_EQ(tray.width, 100);
    EXPECT_EQ(tray.height, 24);
    // A tray 100 wide has to start at x = 924 to touch the right edge.
    EXPECT_EQ(tray.x + tray.width, 1024);
    EXPECT_EQ(tray.y, 0);
}

TEST_F(Harness, WindowIsFoundMeasuredAndAnswersAKey)
{
    ChildProcess message = startMessage(session(), "Sonde du banc");
    const auto window = desktop().waitForWindow("^Sonde du banc$");
    ASSERT_TRUE(window);
    EXPECT_EQ(desktop().title(*window), "Sonde du banc");
    const Geometry g = desktop().geometry(*window);
    EXPECT_GT(g.width, 50);
    EXPECT_GT(g.height, 20);
    // The whole window must lie on the screen, since clicks are aimed at points computed from its
    // geometry.
    EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= 1024 && g.y + g.height <= 768);

    desktop().sendKeys(*window, {"Return"});  // the default button "Oui" ends xmessage with 3
    EXPECT_EQ(message.waitForExit(5s), 3);
    EXPECT_TRUE(desktop().waitForNoWindow("^Sonde du banc$"));
}

// A window going away while the desktop is searched must not hide the others: a search that
// found nothing would pass every wait for a window to be gone.
TEST_F(Harness, WindowsGoingAwayDuringASearchHideNoOtherWindow)
{
    ProgramUnderTest& probe = program(E2E_TRAY_PROBE);
    probe.start();
    const auto icon = desktop().waitForTrayIcon(probe.pid());
    ASSERT_TRUE(icon) << probe.output();
    ChildProcess message = startMessage(session(), "Sonde du banc");
    const auto window = desktop().waitForWindow("^Sonde du banc$");
    ASSERT_TRUE(window);

    int windowMissed = 0;
    int iconMissed = 0;
    long rounds = 0;
    {
        const PassingWindows passing(session().display());
        for (int search = 0; search < 100; ++search) {
            windowMissed +=
                desktop().findWindows("^Sonde du banc$") != std::vector<WindowId>{*window};
            iconMissed += desktop().findTrayIcon(probe.pid()) != icon;
        }
        rounds = passing.rounds();
    }
    EXPECT_GT(rounds, 10) << "windows came and went during the searches";
    EXPECT_EQ(windowMissed, 0) << "searches of 100 that missed the window";
    EXPECT_EQ(iconMissed, 0) << "searches of 100 that missed the icon";
}

TEST_F(Harness, WindowManagerMinimisesAndBringsBackAWindow)
{
    ChildProcess message = startMessage(session(), "Sonde du banc");
    const auto window = desktop().waitForWindow("^Sonde du banc$");
    ASSERT_TRUE(window);
    // Without this wait, the check below that the window is no longer active could pass because it
    // had never been active.
    ASSERT_TRUE(desktop().waitForActive(*window));  // a new window gets the focus
    EXPECT_EQ(desktop().wmState(*window), WmState::Normal);

    ASSERT_TRUE(desktop().minimise(*window));
    EXPECT_FALSE(desktop().isViewable(*window));
    const auto hidden = desktop().netWmState(*window);
    // The hidden state is what the window manager publishes about a minimised window, apart from
    // whether the window is mapped, so both are checked.
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), "_NET_WM_STATE_HIDDEN"), hidden.end());
    EXPECT_NE(desktop().activeWindow(), window);

    ASSERT_TRUE(desktop().activate(*window));
    EXPECT_EQ(desktop().wmState(*window), WmState::Normal);
    EXPECT_TRUE(desktop().isViewable(*window));
    const auto shown = desktop().netWmState(*window);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "_NET_WM_STATE_HIDDEN"), shown.end());
}

TEST_F(Harness, AltF4AndTheCloseBoxCloseOneWindowAndAClickPressesAButton)
{
    ChildProcess first = startMessage(session(), "Premier");
    ChildProcess second = startMessage(session(), "Second");
    ChildProcess third = startMessage(session(), "Troisième");
    const auto one = desktop().waitForWindow("^Premier$");
    const auto two = desktop().waitForWindow("^Second$");
    const auto three = desktop().waitForWindow("^Troisième$");
    ASSERT_TRUE(one && two && three);

    // xmessage quits with 1 when the window manager asks its window to close.
    desktop().closeByAltF4(*one);
    EXPECT_EQ(first.waitForExit(5s), 1);
    EXPECT_TRUE(desktop().waitForNoWindow("^Premier$"));
    desktop().click(desktop().closeBox(*three));
    EXPECT_EQ(third.waitForExit(5s), 1);
    // Two windows have been closed by now and this one must still run, which shows that each close
    // reached its own window only.
    EXPECT_TRUE(second.running());

    // xmessage puts its buttons in a row at the bottom left: "Oui", then "Non".
    const Geometry g = desktop().geometry(*two);
    // The point is counted from the bottom left corner: a window at (10, 20) of 200 x 100 is
    // clicked at (60, 103). Exit code 4 proves that it hit "Non".
    desktop().click({g.x + 50, g.y + g.height - 17});
    EXPECT_EQ(second.waitForExit(5s), 4);
}

TEST_F(Harness, ClipboardRoundTripsUtf8Text)
{
    // Has to come before the first setClipboard(), which gives the clipboard an owner.
    EXPECT_EQ(desktop().clipboard(), std::nullopt);  // a fresh desktop has no clipboard owner
    // U+202F takes three bytes in UTF-8 and is not in Latin-1, so a conversion on the way would
    // show. The second, plain text also proves that a new owner replaces the old one.
    for (const std::string text : {"1\u202F234,56 Euro(s) = 8\u202F098,18 Franc(s)", "1234.56"}) {
        desktop().setClipboard(text);
        EXPECT_EQ(desktop().clipboard(), text);
    }
}

TEST_F(Harness, ScreenshotIsAPngOfTheScreen)
{
    saveArtifacts();
    const std::string png = readFile(artifactsDir() / (testName() + ".png"));
    // The checks below read up to byte 23: the signature in bytes 0 to 7, then width and height in
    // bytes 16 to 23. A shorter file stops the test here.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The header's width and height, big-endian: the whole 1024 x 768 screen.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x04\0\0\0\x03\0", 8));
    // Reached only when the picture was long enough to examine; after the ASSERT above has failed,
    // the artifacts stay for a look.
    std::filesystem::remove_all(artifactsDir() / testName());
    std::filesystem::remove(artifactsDir() / (testName() + ".png"));
}

TEST_F(Harness, ProgramCopyDocksInTheTrayAndAnswersTheIcon)
{
    ProgramUnderTest& probe = program(E2E_TRAY_PROBE);
    EXPECT_EQ(probe.executable().parent_path(), session().tempDir() / "app");
    probe.start({{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}});

    // The icon is looked up by process id, so the launched copy itself must own it. Waiting for it
    // also gives the probe time to write the file read next.
    const auto icon = desktop().waitForTrayIcon(probe.pid());
    ASSERT_TRUE(icon) << probe.output();
    // Written by the copy beside itself, in the locale it was given.
    EXPECT_EQ(readFile(probe.executable().parent_path() / "probe.txt"), "fr_FR\ntray\n");

    // Measured once and used for both the click and the menu, so the icon must not move in
    // between.
    const Point center = desktop().geometry(*icon).center();
    desktop().click(center, 1, 2);
    const auto window = desktop().waitForWindow("^Probe$");
    ASSERT_TRUE(window);

    // The icon's menu opens on the right button and takes the keyboard.
    ASSERT_TRUE(desktop().openMenu(center, probe.pid()));
    desktop().pressKeys({"Down", "Return"});
    // The chosen menu entry ends the probe by itself, so code 0 shows that the keys reached the
    // menu; a signal would give -1.
    EXPECT_EQ(probe.waitForExit(5s), 0);
    EXPECT_FALSE(desktop().findTrayIcon(probe.pid()));
}

// The daemons started with the session's folder on their command line.
std::vector<pid_t> busDaemonsOf(const XSession& session)
{
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Names that are not numbers, such as "self", become 0 and are skipped.
        const pid_t pid = std::atoi(entry.path().filename().c_str());
        if (pid <= 0 || processGone(pid))
            continue;
        // A process that ended since the listing gives an empty text here, which matches nothing.
        const std::string command = readFile(entry.path() / "cmdline");
        if (command.find("dbus-daemon") != std::string::npos
            && command.find(session.tempDir().string()) != std::string::npos) {
            found.push_back(pid);
        }
    }
    return found;
}

TEST_F(Harness, SessionBusAnswersAndNoDaemonOutlivesIt)
{
    // Declared outside the block so that the very same command can be run again once the bus is
    // gone.
    std::vector<std::string> ask;
    {
        SessionBus bus(session());
        ask = {"dbus-send",
               "--bus=" + bus.address(),
               "--print-reply",
               "--dest=org.freedesktop.DBus",
               "/org/freedesktop/DBus",
               "org.freedesktop.DBus.GetId"};
        EXPECT_TRUE(session().run(ask).ok());
        EXPECT_EQ(busDaemonsOf(session()).size(), 1u);
    }
    EXPECT_TRUE(busDaemonsOf(session()).empty());
    // The first run succeeded, so this failure means that the address is dead and not that the
    // command is wrong.
    EXPECT_FALSE(session().run(ask).ok());
}

E2E_SUITE_RUN(HarnessSession, {.timeout = 45s});

TEST(HarnessSession, OverridesReplaceTheDefaultsOfTheSameName)
{
    XSession session(SessionSetup::ServerOnly);
    // Collects every entry of a name, so an override that was appended beside its default would
    // show as two values. The "=" in the prefix keeps "LANG" from matching "LANGUAGE=fr".
    const auto values = [](const Environment& env, const std::string& name) {
        std::vector<std::string> found;
        for (const auto& entry : env) {
            if (entry.starts_with(name + "="))
                found.push_back(entry.substr(name.size() + 1));
        }
        return found;
    };
    const Environment plain = session.environment();
    EXPECT_EQ(values(plain, "DISPLAY"), std::vector<std::string>{session.display()});
    const auto bus = values(plain, "DBUS_SESSION_BUS_ADDRESS");
    ASSERT_EQ(bus.size(), 1u);
    // What follows the first "=" of the address is taken as a path: "unix:path=/x/bus" gives
    // "/x/bus". Nothing may exist there, so programs given the default find no bus.
    EXPECT_FALSE(std::filesystem::exists(bus.front().substr(bus.front().find('=') + 1)))
        << bus.front();

    const Environment own =
        session.environment({{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/sonde-bus"},
                             {"HOME", "/tmp/sonde"},
                             {"LANG", "fr_FR.UTF-8"}});
    EXPECT_EQ(values(own, "DBUS_SESSION_BUS_ADDRESS"),
              std::vector<std::string>{"unix:path=/run/sonde-bus"});
    EXPECT_EQ(values(own, "HOME"), std::vector<std::string>{"/tmp/sonde"});
    EXPECT_EQ(values(own, "LANG"), std::vector<std::string>{"fr_FR.UTF-8"});
    // A variable that no override names keeps the session's value.
    EXPECT_EQ(values(own, "DISPLAY"), std::vector<std::string>{session.display()});
}

// A file is read whole, however long and whatever bytes it holds. One that cannot be read, missing
// or failing its read as a folder does (and a file of /proc whose process ends meanwhile), reads as
// nothing, and nothing is thrown.
E2E_SUITE_RUN(HarnessProcess, {.timeout = 45s});

TEST(HarnessProcess, AFileIsReadWholeOrAsNothing)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
                                         / ("tarvelle-readfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    std::ofstream(folder / "long", std::ios::binary) << bytes;

    EXPECT_EQ(readFile(folder / "long"), bytes);
    EXPECT_EQ(readFile(folder / "missing"), "");
    EXPECT_EQ(readFile(folder), "");
    std::filesystem::remove_all(folder);
}

// A process of a child's group that outlives the child is ended with it, and stop() returns only
// once it is gone: a killed process runs on for a moment until the signal is delivered.
TEST(HarnessProcess, StopReturnsOnceTheWholeGroupHasEnded)
{
    SpawnOptions options;
    for (char** e = environ; *e; ++e)
        options.env.emplace_back(*e);
    ChildProcess child;
    const auto member = startAndReadFirstLine(
        child,
        [](int fd) {
            return std::vector<std::string>{"sh", "-c",
                                            "(trap '' TERM; exec sleep 60) & echo $! >&"
                                                + std::to_string(fd) + "; wait"};
        },
        options, 5s);
    ASSERT_TRUE(member);
    const pid_t pid = std::atoi(member->c_str());
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(processGone(pid));
    child.stop();
    EXPECT_TRUE(processGone(pid)) << "the member that ignores SIGTERM still runs";
}

// Qt looks for a session bus when it makes a tray icon; given none, libdbus would start one through
// the display, which would outlive the session.
TEST(HarnessSession, TrayProgramStartsNoBusAndTheSessionLeavesNothingBehind)
{
    std::filesystem::path tempDir;
    std::vector<pid_t> own;
    {
        XSession session;
        tempDir = session.tempDir();
        // Taken before the probe starts, so that whatever it brings along does not count as the
        // session's own.
        own = session.processIds();
        const Desktop desktop(session);
        // Declared after the session, to which it keeps a reference, so it is destroyed first and
        // the probe ends while its display is still up.
        ProgramUnderTest probe(session, session.tempDir() / "app", E2E_TRAY_PROBE);
        probe.start();
        ASSERT_TRUE(desktop.waitForTrayIcon(probe.pid())) << probe.output();

        own.push_back(probe.pid());
        std::string others;
        for (const pid_t pid : processesOfSession(tempDir)) {
            if (std::find(own.begin(), own.end(), pid) == own.end() && !processGone(pid))
                others += commandOf(pid) + "; ";
        }
        EXPECT_EQ(others, "") << "started beside the session's own programs";
    }
    // Two views of the same rule: this loop catches processes nobody listed, the next one those
    // known by id.
    for (const pid_t pid : processesOfSession(tempDir))
        EXPECT_TRUE(processGone(pid)) << commandOf(pid);
    for (const pid_t pid : own)
        EXPECT_TRUE(processGone(pid)) << pid;
}

// A server stuck past its grace time is killed and cannot clean up; the session does it instead.
TEST(HarnessSession, ServerThatHadToBeKilledLeavesNoDisplayBehind)
{
    std::string display;
    pid_t server = 0;
    {
        XSession bare(SessionSetup::ServerOnly);
        display = bare.display();
        server = bare.serverPid();
        ASSERT_EQ(kill(server, SIGSTOP), 0);
    }
    EXPECT_TRUE(processGone(server));
    EXPECT_TRUE(displayLeftNoTrace(display, server));
}

TEST(HarnessSession, SideBySideSessionsLeaveNothingBehind)
{
    std::vector<pid_t> pids;
    std::string displays[2];
    pid_t servers[2];
    {
        XSession one;
        XSession two;
        displays[0] = one.display();
        displays[1] = two.display();
        servers[0] = one.serverPid();
        servers[1] = two.serverPid();
        EXPECT_NE(displays[0], displays[1]);
        for (const XSession* s : {&one, &two}) {
            for (const pid_t pid : s->processIds()) {
                EXPECT_FALSE(processGone(pid));
                pids.push_back(pid);
            }
        }
    }
    for (const pid_t pid : pids)
        EXPECT_TRUE(processGone(pid)) << pid;
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(displayLeftNoTrace(displays[i], servers[i])) << displays[i];
}

TEST(HarnessSession, ABareServerRunsNeitherWindowManagerNorTrayAndLeavesNothingBehind)
{
    std::vector<pid_t> pids;
    std::string display;
    {
        XSession bare(SessionSetup::ServerOnly);
        display = bare.display();
        pids = bare.processIds();
        ASSERT_EQ(pids.size(), 2u);  // Xvfb and the helper that started it
        EXPECT_EQ(pids.front(), bare.serverPid());
        EXPECT_FALSE(processGone(pids.front()));
        EXPECT_TRUE(bare.run({"xdpyinfo", "-display", display}).ok());
        EXPECT_EQ(bare.trayWindow(), 0u);
        EXPECT_FALSE(rootHasProperty(display, "_NET_SUPPORTING_WM_CHECK"));
        EXPECT_EQ(selectionOwner(display, "_NET_SYSTEM_TRAY_S0"), 0u);
    }
    for (const pid_t pid : pids)
        EXPECT_TRUE(processGone(pid)) << pid;
    EXPECT_TRUE(displayLeftNoTrace(display, pids.front()));
}

// TARVELLE_TEST_DISPLAYS for the sessions this test process starts, put back afterwards.
class DisplayRange {
public:
    explicit DisplayRange(const std::string& range)
    {
        if (const char* old = std::getenv(kName))
            old_ = old;
        setenv(kName, range.c_str(), 1);
    }
    ~DisplayRange()
    {
        if (old_)
            setenv(kName, old_->c_str(), 1);
        else
            unsetenv(kName);
    }
    DisplayRange(const DisplayRange&) = delete;
    DisplayRange& operator=(const DisplayRange&) = delete;

private:
    static constexpr const char* kName = "TARVELLE_TEST_DISPLAYS";
    std::optional<std::string> old_;
};

// The message of the error a session fails with; empty when it comes up.
std::string sessionError()
{
    try {
        const XSession session(SessionSetup::ServerOnly);
        return {};
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

// Two numbers in a row that no server holds, far above the tests' usual range, apart from those
// of other test processes.
int freeDisplayPair()
{
    const auto unused = [](int number) {
        const std::string n = std::to_string(number);
        return !std::filesystem::exists("/tmp/.X11-unix/X" + n)
               && !std::filesystem::exists("/tmp/.X" + n + "-lock");
    };
    for (int first = 20000 + getpid() % 10000 * 2;; first += 2) {
        if (unused(first) && unused(first + 1))
            return first;
    }
}

TEST(HarnessSession, SessionsTakeTheirDisplaysInTheRangeAndSayWhenItIsFull)
{
    const int first = freeDisplayPair();
    const std::string range = std::to_string(first) + "-" + std::to_string(first + 1);
    const DisplayRange only(range);
    std::vector<std::string> displays;
    {
        const XSession one(SessionSetup::ServerOnly);
        const XSession two(SessionSetup::ServerOnly);
        displays = {one.display(), two.display()};
        std::sort(displays.begin(), displays.end());
        EXPECT_EQ(displays, (std::vector<std::string>{":" + std::to_string(first),
                                                      ":" + std::to_string(first + 1)}));
        const std::string full = sessionError();
        EXPECT_NE(full.find("no free X display in :" + std::to_string(first) + "-:"
                            + std::to_string(first + 1) + " (TARVELLE_TEST_DISPLAYS=" + range),
                  std::string::npos)
            << "a third session: " << full;
    }
    // Freed, the range serves again.
    EXPECT_EQ(sessionError(), "");
}

TEST(HarnessSession, AMalformedRangeIsNamedInTheError)
{
    for (const std::string range : {"100", "abc", "200-100", "100-", "-100", "1-2-3"}) {
        const DisplayRange given(range);
        EXPECT_NE(sessionError().find("TARVELLE_TEST_DISPLAYS=" + range + ":"), std::string::npos)
            << range;
    }
}

TEST(HarnessSession, KilledTestProcessTakesItsDesktopAlong)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        XSession session;
        std::ostringstream out;
        out << session.tempDir().string() << ' ' << session.display();
        for (const pid_t pid : session.processIds())
            out << ' ' << pid;
        out << '\n';
        const std::string text = out.str();
        if (write(report[1], text.data(), text.size()) < 0)
            _exit(1);
        raise(SIGKILL);
    }
    close(report[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::istringstream in(text);
    std::string tempDir, display;
    ASSERT_TRUE(in >> tempDir >> display);
    std::vector<pid_t> pids;
    for (pid_t pid; in >> pid;)
        pids.push_back(pid);
    ASSERT_EQ(pids.size(), 4u);  // Xvfb first, its helper, openbox, trayer
    for (const pid_t pid : pids)
        EXPECT_TRUE(waitUntil([pid] { return processGone(pid); }, 5s)) << pid;
    EXPECT_TRUE(waitUntil([&] { return displayLeftNoTrace(display, pids.front()); }, 5s))
        << display;
    // The next session sweeps up the folder of the dead one (or one started in parallel did).
    XSession next;
    EXPECT_FALSE(std::filesystem::exists(tempDir));
}

}  // namespace
}  // namespace e2e
