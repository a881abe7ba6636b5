#include "session_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

namespace e2e {
namespace {

constexpr auto kStartTimeout = 10s;

// Anyone may own and call anything; no service directories, so nothing is started on demand.
constexpr const char* kConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=DIR</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Reads what the child writes to the pipe up to its first newline, within the timeout.
std::string firstLine(int fd, std::chrono::milliseconds timeout) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  const auto end = text.find('\n');
  return end == std::string::npos ? std::string() : text.substr(0, end);
}

}  // namespace

SessionBus::SessionBus(const XSession& session) {
  static std::atomic<int> count{0};
  const std::string name = "session-bus-" + std::to_string(count++);
  const auto config = session.tempDir() / (name + ".conf");
  std::string text = kConfig;
  text.replace(text.find("DIR"), 3, session.tempDir().string());
  std::ofstream(config) << text;

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  SpawnOptions options;
  options.env = session.environment();
  options.logFile = session.tempDir() / (name + ".log");
  options.inheritedFd = fds[1];
  options.deathSignal = SIGTERM;  // lets the daemon remove its socket
  try {
    daemon_ = ChildProcess({"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--nopidfile",
                            "--print-address=" + std::to_string(fds[1])},
                           options);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  close(fds[1]);
  // The daemon prints its address once it accepts connections.
  address_ = firstLine(fds[0], kStartTimeout);
  close(fds[0]);
  if (address_.empty()) {
    daemon_.stop();
    throw std::runtime_error("dbus-daemon did not start: " + readFile(options.logFile));
  }
}

// The daemon's process group holds all it started (it activates nothing of its own).
SessionBus::~SessionBus() { daemon_.stop(); }

const std::string& SessionBus::address() const { return address_; }

}  // namespace e2e
