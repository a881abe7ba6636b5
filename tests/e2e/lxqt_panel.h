#pragma once

#include <optional>

#include "tests/e2e/desktop.h"
#include "tests/e2e/panel_shot.h"
#include "tests/e2e/process.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/x_session.h"

namespace e2e {

// LXQt's panel (lxqt-panel) on a test's own X server, over the session's openbox, and its own
// session bus: one panel along the top of the screen that holds the status notifier plugin, which
// is the desktop's StatusNotifierItem watcher and host alike. It draws the icon itself, and the
// icon's menu from the item's exported menu. The constructor writes the panel's configuration
// under the session's HOME and starts the panel (throws std::runtime_error when it does not come
// up); stop() and the destructor end it.
class LxqtPanel {
public:
    LxqtPanel(const XSession& session, const SessionBus& bus);
    ~LxqtPanel();
    LxqtPanel(const LxqtPanel&) = delete;
    LxqtPanel& operator=(const LxqtPanel&) = delete;

    // Starts the panel again after stop().
    void start();
    // Ends the panel, as when it crashes: the host and its watcher leave the bus.
    void stop();
    // The process that draws the icon's menus.
    pid_t pid() const { return panel_.pid(); }

    // The middle of the icon the panel draws in `colour`; nullopt when the panel shows none.
    std::optional<Point> findIcon(Colour colour) const;
    std::optional<Point> waitForIcon(Colour colour, std::chrono::milliseconds timeout = 10s) const;

private:
    const XSession& session_;
    const SessionBus& bus_;
    ChildProcess panel_;
    WindowId panelWindow_ = 0;
};

}  // namespace e2e
