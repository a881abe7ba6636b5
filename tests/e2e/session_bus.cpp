#include "session_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace e2e {
namespace {

// A session bus on a socket in the test's own folder; no service directories, so nothing is
// started on demand and the daemon is the only process to end.
constexpr const char* kConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=DIR</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

constexpr auto kStartTimeout = 10s;

}  // namespace

SessionBus::SessionBus(const XSession& session) {
  const auto dir = session.tempDir() / "dbus";
  std::filesystem::create_directories(dir);
  const auto config = dir / "session.conf";
  std::string text = kConfig;
  text.replace(text.find("DIR"), 3, dir.string());
  std::ofstream(config) << text;

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  SpawnOptions options;
  options.env = session.environment();
  options.logFile = dir / "dbus-daemon.log";
  options.inheritedFd = fds[1];
  try {
    daemon_ = ChildProcess({"dbus-daemon", "--nofork", "--nopidfile", "--config-file=" + config.string(),
                            "--print-address=" + std::to_string(fds[1])},
                           options);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  close(fds[1]);
  // The daemon writes its address once it listens.
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  std::string printed;
  while (printed.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    printed.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (printed.find('\n') == std::string::npos) {
    throw std::runtime_error("dbus-daemon did not start: " + readFile(dir / "dbus-daemon.log"));
  }
  address_ = printed.substr(0, printed.find('\n'));
}

SessionBus::~SessionBus() { daemon_.stop(); }

const std::string& SessionBus::address() const { return address_; }

}  // namespace e2e
