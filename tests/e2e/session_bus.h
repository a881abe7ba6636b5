#pragma once

#include <string>

#include "process.h"
#include "x_session.h"

namespace e2e {

// A private session D-Bus for one test, ended (with everything it started) by the destructor.
// It activates no services: a test starts what it needs on it itself. Programs get it through
// EnvOverrides {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}}.
class SessionBus {
 public:
  // Throws std::runtime_error when the bus does not come up.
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
