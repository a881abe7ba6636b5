#pragma once

#include <string>

#include "tests/e2e/process.h"

namespace e2e {

// The desktop accessibility bus of a test's session, started as a desktop starts it: its launcher
// on the session bus named by `env`. Ended by stop() or the destructor, before the session bus.
class AccessibilityBus {
public:
    AccessibilityBus(const Environment& env, const std::filesystem::path& logFile);

    // True once the session bus knows the accessibility bus.
    bool waitUntilUp(std::chrono::milliseconds timeout = 10s);
    void stop() { launcher_.stop(); }

private:
    Environment env_;
    ChildProcess launcher_;
};

}  // namespace e2e
