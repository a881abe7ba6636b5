/*
 * Talks to a desktop's tray over one session bus by running dbus-send and picking the values out
 * of its printed replies with regular expressions. Each request goes through dbusSend(). The
 * strings items() returns are what the other methods take, and they split them again into a bus
 * name and an object path. Work on a menu first asks the item for its Menu path, then speaks
 * dbusmenu to that path. Nothing is cached, so a call sees the bus as it is at that moment.
 */
#include "tests/e2e/item_menu.h"

#include <regex>
#include <sstream>

namespace e2e {
namespace {

// Cuts at the first slash and keeps it in the path: ":1.52/org/item" gives ":1.52" and
// "/org/item". A bare bus name gets the conventional path.
std::pair<std::string, std::string> serviceAndPath(const std::string& item)
{
    const auto slash = item.find('/');
    if (slash == std::string::npos)
        return {item, "/StatusNotifierItem"};
    return {item.substr(0, slash), item.substr(slash)};
}

}  // namespace

// Holds a reference to the session, which must outlive this object.
ItemHostSide::ItemHostSide(const XSession& session, std::string busAddress, Environment env)
    : session_(session),
      address_(std::move(busAddress)),
      env_(std::move(env))
{
}

CommandResult ItemHostSide::dbusSend(const std::vector<std::string>& args) const
{
    // --print-reply makes dbus-send wait for the answer and print it; the parsing below depends on
    // that text.
    std::vector<std::string> argv = {"dbus-send", "--bus=" + address_, "--print-reply"};
    argv.insert(argv.end(), args.begin(), args.end());
    // An empty environment means the command runs through the X session; any other replaces it,
    // with a limit of 5 s.
    if (env_.empty())
        return session_.run(argv);
    return runCommand(argv, env_, 5s);
}

std::vector<std::string> ItemHostSide::items() const
{
    const auto reply =
        dbusSend({"--dest=org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                  "org.freedesktop.DBus.Properties.Get", "string:org.kde.StatusNotifierWatcher",
                  "string:RegisteredStatusNotifierItems"});
    std::vector<std::string> found;
    static const std::regex quoted("string \"([^\"]*)\"");
    for (std::sregex_iterator it(reply.out.begin(), reply.out.end(), quoted), end; it != end; ++it)
        found.push_back((*it)[1]);
    return found;
}

std::string ItemHostSide::waitForItem(std::chrono::milliseconds timeout) const
{
    std::vector<std::string> found;
    waitUntilOrTell(
        "an item registered with the desktop's watcher", [&] { return !(found = items()).empty(); },
        [] { return "none"; }, timeout, 100ms);
    // The first in the watcher's order, or an empty string when none came in time.
    return found.empty() ? std::string() : found.front();
}

bool ItemHostSide::call(const std::string& item, const std::string& method, int x, int y) const
{
    const auto [service, path] = serviceAndPath(item);
    // Success means the item answered the call, not that anything showed on screen.
    return dbusSend({"--dest=" + service, path, "org.kde.StatusNotifierItem." + method,
                     "int32:" + std::to_string(x), "int32:" + std::to_string(y)})
        .ok();
}

std::string ItemHostSide::menuPath(const std::string& item) const
{
    const auto [service, path] = serviceAndPath(item);
    const auto reply = dbusSend({"--dest=" + service, path, "org.freedesktop.DBus.Properties.Get",
                                 "string:org.kde.StatusNotifierItem", "string:Menu"});
    static const std::regex objectPath("object path \"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(reply.out, match, objectPath) ? std::string(match[1]) : std::string();
}

std::vector<ItemHostSide::Entry> ItemHostSide::entries(const std::string& item) const
{
    const std::string menu = menuPath(item);
    if (menu.empty())
        return {};
    // Parent 0 is the root and depth -1 the whole tree. Asking for "label" alone matters to the
    // parsing: an int32 property would be taken for an entry's id.
    const auto reply =
        dbusSend({"--dest=" + serviceAndPath(item).first, menu, "com.canonical.dbusmenu.GetLayout",
                  "int32:0", "int32:-1", "array:string:label"});
    // Each entry is "int32 ID", then its properties as dict entries, "label" among them; the
    // root (id 0) has none.
    std::vector<Entry> found;
    // Also matches inside "uint32 N", the layout's revision at the head of the reply. No label
    // follows it before the root's id, so it is dropped below.
    static const std::regex id(R"(int32 (\d+))");
    static const std::regex label(R"re(string "label"\s+variant\s+string "([^"]*)")re");
    const std::string& text = reply.out;
    std::vector<std::smatch> ids;
    for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it)
        ids.push_back(*it);
    // An entry's text runs from the end of its id to the start of the next id, or to the end of
    // the reply for the last one. A label found there is its own; an entry without one is left
    // out.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto from = ids[i][0].second;
        const auto to = i + 1 < ids.size() ? ids[i + 1][0].first : text.end();
        std::smatch match;
        if (std::regex_search(from, to, match, label))
            found.push_back({std::stoi(ids[i][1]), match[1]});
    }
    return found;
}

std::vector<std::string> ItemHostSide::menuLabels(const std::string& item) const
{
    std::vector<std::string> labels;
    for (const Entry& entry : entries(item))
        labels.push_back(entry.label);
    return labels;
}

bool ItemHostSide::clickEntry(const std::string& item, const std::string& label) const
{
    for (const Entry& entry : entries(item)) {
        // The comparison is exact, underscore included: "Fermer" does not find "_Fermer". The
        // first of two equal labels is taken.
        if (entry.label != label)
            continue;
        return dbusSend({"--dest=" + serviceAndPath(item).first, menuPath(item),
                         "com.canonical.dbusmenu.Event", "int32:" + std::to_string(entry.id),
                         "string:clicked", "variant:int32:0", "uint32:0"})
            .ok();
    }
    return false;
}

}  // namespace e2e
