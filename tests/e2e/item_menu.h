#pragma once

#include <string>
#include <vector>

#include "tests/e2e/process.h"
#include "tests/e2e/x_session.h"

namespace e2e {

// A StatusNotifierItem as a real desktop's host sees it, on that desktop's session bus: the items
// its watcher lists, their methods, and the menu each exports (com.canonical.dbusmenu at the
// item's Menu path), driven with dbus-send as the host drives them.
class ItemHostSide {
public:
    ItemHostSide(const XSession& session, std::string busAddress, Environment env = {});

    // The registered items ("service" or "service/path", as the watcher lists them).
    std::vector<std::string> items() const;
    std::string waitForItem(std::chrono::milliseconds timeout = 10s) const;
    // "Activate", "SecondaryActivate" or "ContextMenu" at a point of the screen.
    bool call(const std::string& item, const std::string& method, int x, int y) const;
    // The labels of the menu's entries, in order, with dbusmenu's "_" before an accelerator
    // ("_Voir Tarvelle").
    std::vector<std::string> menuLabels(const std::string& item) const;
    // Clicks the entry with that label through dbusmenu's Event, as a host does once the user has
    // chosen it in the menu it draws; false when there is no such entry or the call fails.
    bool clickEntry(const std::string& item, const std::string& label) const;

private:
    struct Entry {
        int id = 0;
        std::string label;
    };
    CommandResult dbusSend(const std::vector<std::string>& args) const;
    std::vector<Entry> entries(const std::string& item) const;
    std::string menuPath(const std::string& item) const;

    const XSession& session_;
    std::string address_;
    Environment env_;
};

}  // namespace e2e
