// A StatusNotifierItem host is more than its watcher's word: Plasma's watcher (kded5) goes on
// saying a host is registered after plasmashell has ended, and sends no signal. Here our own
// watcher stands in for it, always saying so, while processes own host names as plasmashell does
// (org.kde.StatusNotifierHost-<pid>) and go away as it does when it crashes.
#include <optional>
#include <string>

#include "tests/e2e/journey.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/status_notifier_host.h"

namespace e2e {
namespace {

// Owns a bus name until it is stopped.
constexpr const char* kNameHolder = R"(
import sys
from gi.repository import Gio, GLib
Gio.bus_own_name(Gio.BusType.SESSION, sys.argv[1], Gio.BusNameOwnerFlags.NONE, None,
                 lambda *args: print("owned", flush=True), lambda *args: sys.exit(1))
GLib.MainLoop().run()
)";

class HostNameJourney : public JourneyTest {
protected:
    bool withTray() const override { return false; }

    void SetUp() override
    {
        JourneyTest::SetUp();
        bus_.emplace(session());
        watcher_.emplace(session(), *bus_);
    }

    void TearDown() override
    {
        for (ChildProcess& holder : holders_)
            holder.stop();
        JourneyTest::TearDown();
        watcher_.reset();
        bus_.reset();
    }

    // A host's own name on the bus, held by process `index`; true once it is owned.
    bool ownHostName(std::size_t index)
    {
        const std::string name = "org.kde.StatusNotifierHost-" + std::to_string(4200 + index);
        const auto log = session().tempDir() / ("host-" + std::to_string(index) + ".log");
        SpawnOptions options;
        options.env = session().environment({{"DBUS_SESSION_BUS_ADDRESS", bus_->address()}});
        options.logFile = log;
        holders_[index] = ChildProcess({"/usr/bin/python3", "-c", kNameHolder, name}, options);
        return waitUntil([&] { return readFile(log).find("owned") != std::string::npos; }, 10s);
    }
    void dropHostName(std::size_t index) { holders_[index].stop(); }

    std::optional<WindowId> startHidden()
    {
        EnvOverrides env = french();
        env.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus_->address());
        program().start(env);
        const auto window = waitForMainWindow();
        if (!window || watcher_->waitForItem().empty())
            return std::nullopt;
        desktop().closeWindow(*window);
        if (!waitForMainWindowGone() || !program().running())
            return std::nullopt;
        return window;
    }

private:
    std::optional<SessionBus> bus_;
    std::optional<StatusNotifierHost> watcher_;
    ChildProcess holders_[2];
};
E2E_SUITE_RUN(HostNameJourney, {.timeout = 45s});

// The last host's name leaving the bus brings the hidden window back, though the watcher still
// says a host is there. (That closing hides it again once a host is back is the Plasma journey's,
// where the icon on the panel tells when the program has heard of the host.)
TEST_F(HostNameJourney, TheLastHostLeavingTheBusShowsTheHiddenWindow)
{
    ASSERT_TRUE(ownHostName(0));
    ASSERT_TRUE(startHidden()) << program().output();

    dropHostName(0);
    EXPECT_TRUE(waitForMainWindow()) << program().output();
}

// While another host's name stays, one host going changes nothing: the window stays hidden.
TEST_F(HostNameJourney, AHostLeavingWhileAnotherStaysLeavesTheWindowHidden)
{
    ASSERT_TRUE(ownHostName(0));
    ASSERT_TRUE(ownHostName(1));
    ASSERT_TRUE(startHidden()) << program().output();

    dropHostName(0);
    EXPECT_FALSE(waitUntil([&] { return mainWindow().has_value(); }, 2s));
    dropHostName(1);
    EXPECT_TRUE(waitForMainWindow()) << program().output();
}

}  // namespace
}  // namespace e2e
