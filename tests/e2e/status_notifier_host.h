#pragma once

#include <string>
#include <vector>

#include "tests/e2e/process.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/x_session.h"

namespace e2e {

// A StatusNotifierItem notification area on a test's session bus, as Plasma or GNOME's
// AppIndicator extension offer one: our own watcher program, and what a host asks of the items
// (dbus-send). Started by the constructor; stop() and start() make the area go and come back.
class StatusNotifierHost {
public:
    StatusNotifierHost(const XSession& session, const SessionBus& bus, bool startNow = true);
    ~StatusNotifierHost() = default;
    StatusNotifierHost(const StatusNotifierHost&) = delete;
    StatusNotifierHost& operator=(const StatusNotifierHost&) = delete;

    // Throws std::runtime_error when the watcher does not take its name on the bus.
    void start();
    void stop();

    // The registered items, each the bus name of its program (the item at /StatusNotifierItem).
    std::vector<std::string> items() const;
    // Waits until an item is registered; empty when none is within the timeout.
    std::string waitForItem(std::chrono::milliseconds timeout = 5s) const;
    // A click on the item, as the host passes it on.
    bool activate(const std::string& item) const;
    // A method of the item that takes the point on the screen where the host was clicked:
    // "Activate", "SecondaryActivate" or "ContextMenu".
    bool call(const std::string& item, const std::string& method, int x, int y) const;

private:
    CommandResult dbusSend(const std::vector<std::string>& args) const;

    const XSession& session_;
    const SessionBus& bus_;
    std::filesystem::path log_;
    ChildProcess watcher_;
};

}  // namespace e2e
