/*
 * Runs a watcher program on a test's session bus and talks to it, and to the items registered with
 * it, through dbus-send. start() launches the watcher and returns once its log reports that it is
 * watching; items() then asks it for the registered names, which activate() and call() take as
 * destinations. The session and the bus are held by reference, so both must outlive the host.
 */
#include "tests/e2e/status_notifier_host.h"

#include <sstream>
#include <stdexcept>

namespace e2e {

StatusNotifierHost::StatusNotifierHost(const XSession& session, const SessionBus& bus,
                                       bool startNow)
    : session_(session),
      bus_(bus),
      log_(session.tempDir() / "status-notifier-watcher.log")
{
    if (startNow)
        start();
}

void StatusNotifierHost::start()
{
    SpawnOptions options;
    options.env = session_.environment({{"DBUS_SESSION_BUS_ADDRESS", bus_.address()}});
    options.logFile = log_;
    // The log is appended to across restarts: searching from its old size keeps a "watching" from
    // an earlier run from passing for this one.
    const auto before = readFile(log_).size();
    watcher_ = ChildProcess({E2E_STATUS_NOTIFIER_WATCHER}, options);
    const bool watching = waitUntil(
        [&] {
            // A watcher that has ended also stops the wait, so a failed launch is reported without
            // using up the 5 s.
            return readFile(log_).find("watching", before) != std::string::npos
                   || !watcher_.running();
        },
        5s);
    // The wait succeeds for either reason, so whether the watcher still runs has to be asked
    // again.
    if (!watching || !watcher_.running()) {
        throw std::runtime_error("the StatusNotifierItem watcher did not start: " + readFile(log_));
    }
}

void StatusNotifierHost::stop()
{
    watcher_.stop();
}

CommandResult StatusNotifierHost::dbusSend(const std::vector<std::string>& args) const
{
    // Asking for the reply makes dbus-send wait for it and exit with an error if the call fails,
    // which call() relies on.
    std::vector<std::string> argv = {"dbus-send", "--bus=" + bus_.address(),
                                     "--print-reply=literal"};
    argv.insert(argv.end(), args.begin(), args.end());
    return session_.run(argv);
}

std::vector<std::string> StatusNotifierHost::items() const
{
    const auto reply =
        dbusSend({"--dest=org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                  "org.freedesktop.DBus.Properties.Get", "string:org.kde.StatusNotifierWatcher",
                  "string:RegisteredStatusNotifierItems"});
    // "variant array [ :1.4 ]", one word per item between the brackets.
    std::vector<std::string> found;
    std::istringstream words(reply.out);
    // For the reply above, "variant" and "array" come before the bracket and are skipped, leaving
    // {":1.4"}; a call that printed nothing gives an empty list.
    bool inArray = false;
    for (std::string word; words >> word;) {
        if (word == "[")
            inArray = true;
        else if (word == "]")
            inArray = false;
        else if (inArray)
            found.push_back(word);
    }
    return found;
}

std::string StatusNotifierHost::waitForItem(std::chrono::milliseconds timeout) const
{
    std::vector<std::string> found;
    // Each poll stores its answer in found, so the result is the list that ended the wait, without
    // another query.
    waitUntilOrTell(
        "an item registered with the watcher", [&] { return !(found = items()).empty(); },
        [&] { return "none; the watcher's log: " + readFile(log_); }, timeout);
    return found.empty() ? std::string() : found.front();
}

bool StatusNotifierHost::activate(const std::string& item) const
{
    return call(item, "Activate", 0, 0);
}

bool StatusNotifierHost::call(const std::string& item, const std::string& method, int x,
                              int y) const
{
    return dbusSend({"--dest=" + item, "/StatusNotifierItem",
                     "org.kde.StatusNotifierItem." + method, "int32:" + std::to_string(x),
                     "int32:" + std::to_string(y)})
        .ok();
}

}  // namespace e2e
