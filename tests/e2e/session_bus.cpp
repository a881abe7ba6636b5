#include "tests/e2e/session_bus.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace e2e {
namespace {

// A session bus on a socket in the test's own folder; no service directories, so nothing is
// started on demand and the daemon is the only process to end.
constexpr const char* kConfig =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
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

SessionBus::SessionBus(const XSession& session)
{
    const auto dir = session.tempDir() / "dbus";
    std::filesystem::create_directories(dir);
    const auto config = dir / "session.conf";
    std::string text = kConfig;
    text.replace(text.find("DIR"), 3, dir.string());
    std::ofstream(config) << text;

    SpawnOptions options;
    options.env = session.environment();
    options.logFile = dir / "dbus-daemon.log";
    // The daemon writes its address once it listens.
    const auto address = startAndReadFirstLine(
        daemon_,
        [&config](int fd) {
            return std::vector<std::string>{"dbus-daemon", "--nofork", "--nopidfile",
                                            "--config-file=" + config.string(),
                                            "--print-address=" + std::to_string(fd)};
        },
        options, kStartTimeout);
    if (!address)
        throw std::runtime_error("dbus-daemon did not start: " + readFile(dir / "dbus-daemon.log"));
    address_ = *address;
}

SessionBus::~SessionBus()
{
    daemon_.stop();
}

const std::string& SessionBus::address() const
{
    return address_;
}

}  // namespace e2e
