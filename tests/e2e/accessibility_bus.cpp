/*
 * Starts the accessibility bus launcher as a child process in the given environment, then polls
 * the session bus until org.a11y.Bus has an owner.
 */
#include "tests/e2e/accessibility_bus.h"

#include <algorithm>

namespace e2e {

AccessibilityBus::AccessibilityBus(const Environment& env, const std::filesystem::path& logFile)
    : env_(env)
{
    SpawnOptions options;
    options.env = env;
    options.logFile = logFile;
    launcher_ = ChildProcess({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, options);
}

bool AccessibilityBus::waitUntilUp(std::chrono::milliseconds timeout)
{
    const std::string prefix = "DBUS_SESSION_BUS_ADDRESS=";
    const auto entry = std::find_if(env_.begin(), env_.end(),
                                    [&](const std::string& e) { return e.starts_with(prefix); });
    // Without a session bus address there is nothing to ask, so this fails at once instead of
    // using up the timeout.
    if (entry == env_.end())
        return false;
    // Cutting by the prefix length keeps the "=" signs that D-Bus addresses contain themselves.
    const std::string address = entry->substr(prefix.size());
    return waitUntil(
        [&] {
            // A failed query counts as not yet up and is repeated.
            const auto owner =
                runCommand({"dbus-send", "--bus=" + address, "--print-reply",
                            "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"},
                           env_, 5s);
            return owner.ok() && owner.out.find("boolean true") != std::string::npos;
        },
        timeout);
}

}  // namespace e2e
