#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "tests/e2e/desktop.h"
#include "tests/e2e/panel_shot.h"
#include "tests/e2e/process.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/x_session.h"

namespace e2e {

// Xfce as its users run it, on a test's own X server without a window manager
// (SessionSetup::ServerOnly) and session bus: the settings store (xfconfd, which the bus would
// otherwise start on demand), xfwm4 without its compositor, xfsettingsd and xfce4-panel with one
// panel along the top of the screen that holds the notification area plugin (systray). That plugin
// is the desktop's StatusNotifierItem host and XEmbed tray alike: it draws the icon itself and its
// menu from the item's exported menu. The constructor writes the panel's configuration under the
// session's HOME and starts everything (throws std::runtime_error when the panel does not come
// up); the destructor stops it all.
class XfcePanel {
public:
    XfcePanel(const XSession& session, const SessionBus& bus);
    ~XfcePanel();
    XfcePanel(const XfcePanel&) = delete;
    XfcePanel& operator=(const XfcePanel&) = delete;

    // The middle of the icon the panel draws in `colour` (give or take a little, for the edges'
    // blending): the centre of the panel's pixels of that colour in a shot of it; nullopt when the
    // panel shows none.
    std::optional<Point> findIcon(Colour colour) const;
    std::optional<Point> waitForIcon(Colour colour, std::chrono::milliseconds timeout = 10s) const;
    // The process of the notification area plugin, which the panel runs apart: it draws the icons'
    // menus. 0 when it does not run.
    pid_t trayProcess() const;

private:
    ChildProcess start(const std::vector<std::string>& argv, const std::string& log) const;

    const XSession& session_;
    const SessionBus& bus_;
    ChildProcess settingsStore_;
    ChildProcess windowManager_;
    ChildProcess settingsDaemon_;
    ChildProcess panel_;
    WindowId panelWindow_ = 0;
};

}  // namespace e2e
