#pragma once

#include <string>

#include "tests/e2e/process.h"
#include "tests/e2e/x_session.h"

namespace e2e {

// A private session D-Bus for one test, ended (with everything it started) by the destructor.
// Its daemon activates no services, so it starts nothing of its own; programs get it through
// EnvOverrides {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}}. Throws std::runtime_error when the
// daemon does not come up.
class SessionBus {
public:
    explicit SessionBus(const XSession& session);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    const std::string& address() const;

private:
    std::string address_;
    ChildProcess daemon_;
};

}  // namespace e2e
