#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/panel_shot.h"
#include "tests/e2e/process.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/x_session.h"

namespace e2e {

// KDE Plasma on Wayland as its users run it, on a test's own X server without a window manager
// (SessionSetup::ServerOnly) and session bus: kwin_wayland draws its one output into a window of
// that server, whose input it takes, so xdotool there is real input to KWin and a shot of its root
// is KWin's picture; KWin's Xwayland is the X display programs run on. Then the activity manager,
// kded5 with its StatusNotifier watcher, and plasmashell, whose panel at the bottom of the screen
// is the desktop's StatusNotifierItem host: it draws the icon itself, and the icon's menu from the
// item's exported menu. The constructor starts everything (throws std::runtime_error when a part
// does not come up); the destructor stops it all.
class PlasmaSession {
public:
    PlasmaSession(const XSession& session, const SessionBus& bus);
    ~PlasmaSession();
    PlasmaSession(const PlasmaSession&) = delete;
    PlasmaSession& operator=(const PlasmaSession&) = delete;

    // KWin's Xwayland (":M"), where X programs' windows are.
    const std::string& xwaylandDisplay() const { return xwayland_; }
    const std::string& waylandDisplay() const { return wayland_; }
    // The environment of a program of the session: both displays, the bus, no toolkit platform
    // chosen, as a Plasma session has it.
    EnvOverrides programEnvironment() const;

    // Ends plasmashell, as a crash does (SIGKILL), and starts it again.
    void killShell();
    void startShell();
    bool shellRunning() { return shell_.running(); }

    // The middle of the icon the panel draws in `colour`: the centre of its pixels in the
    // notification area at the right end of the panel; nullopt when the panel shows none.
    std::optional<Point> findIcon(Colour colour) const;
    std::optional<Point> waitForIcon(Colour colour, std::chrono::milliseconds timeout = 15s) const;

private:
    ChildProcess start(const std::vector<std::string>& argv, const EnvOverrides& env,
                       const std::string& log) const;
    EnvOverrides kdeEnvironment() const;

    const XSession& session_;
    const SessionBus& bus_;
    std::string wayland_;
    std::string xwayland_;
    ChildProcess kwin_;
    ChildProcess activities_;
    ChildProcess kded_;
    ChildProcess shell_;
};

}  // namespace e2e
