#pragma once

// End-to-end harness: every test gets a desktop of its own. XSession starts Xvfb on a free display
// of the tests' range (TARVELLE_TEST_DISPLAYS, through tests/common/xvfb_on_free_display.sh),
// openbox with a minimal configuration (Alt+F4 closes, the title bar and close box work, no other
// key is taken), and trayer as the notification area, all under a private HOME/XDG tree and without
// a D-Bus session, so that Qt docks its tray icon through XEmbed. Each child sits in its own
// process group and dies with the test process (PR_SET_PDEATHSIG, so start sessions and programs
// from the test's main thread); the destructor stops and reaps them, ends whatever else still runs
// with the session's environment, and leaves no display behind; a new session removes the
// temporary folders of test processes that were killed. Desktop (desktop.h) drives windows, keys,
// mouse, clipboard, tray and screenshots through xdotool, xclip, xwininfo and import;
// ProgramUnderTest (program_under_test.h) runs a copy of the program in a folder of the test's own;
// E2eTest (e2e_fixture.h) ties them together and saves a screenshot and the logs of a failed test
// into e2e-artifacts/. XSession and the process helpers also serve the start-up bench
// (e2e_harness).

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/process.h"

namespace e2e {

using WindowId = unsigned long;
using EnvOverrides = std::vector<std::pair<std::string, std::string>>;

// What runs on the X server beside the programs. Without a tray the desktop has no notification
// area at all, as some desktops have none; a bare server has no window manager either.
enum class SessionSetup { ServerOnly, WindowManager, WindowManagerAndTray };

// Whether the display of a server that has ended is left behind: a lock file naming that server, or
// a socket no server answers on. Parallel sessions take a freed number at once, so a socket that
// answers is another session's.
bool displayLeftBehind(const std::string& display, pid_t server);

// Processes running with the environment of a session's children (its private HOME), wherever they
// sit in the process tree: a session that has ended must leave none.
std::vector<pid_t> processesOfSession(const std::filesystem::path& tempDir);

class XSession {
public:
    // Throws std::runtime_error when the desktop does not come up.
    explicit XSession(SessionSetup setup = SessionSetup::WindowManagerAndTray);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& display() const { return display_; }  // ":N"
    const std::filesystem::path& tempDir() const { return tempDir_; }
    WindowId trayWindow() const { return trayWindow_; }  // trayer's panel; 0 without a tray
    pid_t serverPid() const { return serverPid_; }       // Xvfb's own
    // Xvfb, the helper that started it, openbox and trayer (those started), for checks that none
    // of them outlives the session.
    std::vector<pid_t> processIds() const;

    // The environment of every child: DISPLAY, the private HOME/XDG tree, a session bus address
    // that leads nowhere (so that no bus is started on the side), plus overrides, which replace any
    // of these: {{"DBUS_SESSION_BUS_ADDRESS", address}} hands a child a bus of the test's own.
    Environment environment(const EnvOverrides& overrides = {}) const;
    CommandResult run(const std::vector<std::string>& argv,
                      std::chrono::milliseconds timeout = 5s) const;

private:
    void startServer();
    void startWindowManager();
    void startTray();
    void stopAll();
    void stopServer();

    std::filesystem::path tempDir_;
    std::string display_;
    ChildProcess server_;  // the helper, Xvfb's parent
    pid_t serverPid_ = 0;
    ChildProcess windowManager_;
    ChildProcess tray_;
    WindowId trayWindow_ = 0;
};

}  // namespace e2e
