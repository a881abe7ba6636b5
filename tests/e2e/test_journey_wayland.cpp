// Qt's own Wayland platform, on a headless compositor of our own (weston): with no X server to
// answer, the program opens there; it keeps the place an X11 session stored, which it cannot know
// there; and asked from its icon or by a second launch, its window comes to the front.
#include <signal.h>
#include <unistd.h>

#include <optional>

#include "tests/e2e/journey.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/status_notifier_host.h"
#include "tests/e2e/wayland_session.h"

namespace e2e {
namespace {

// An X display number that no server holds: a DISPLAY left behind by a session that has ended.
std::string deadDisplay()
{
    for (int number = 900 + getpid() % 4000;; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (!std::filesystem::exists(socket) && !std::filesystem::exists(lock))
            return ":" + std::to_string(number);
    }
}

class WaylandJourney : public JourneyTest {
protected:
    bool withTray() const override { return false; }

    void SetUp() override
    {
        JourneyTest::SetUp();
        wayland_.emplace(session());
    }

    void TearDown() override
    {
        program().stop();
        wayland_.reset();
        host_.reset();
        bus_.reset();
        JourneyTest::TearDown();
    }

    WaylandSession& wayland() { return *wayland_; }

    // The program's environment on the compositor, with `display` as DISPLAY (empty: none).
    EnvOverrides onWayland(const std::string& display) const
    {
        EnvOverrides env = french();
        const EnvOverrides client = wayland_->clientEnvironment();
        env.insert(env.end(), client.begin(), client.end());
        env.emplace_back("DISPLAY", display);
        if (bus_)
            env.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus_->address());
        return env;
    }

    // A StatusNotifierItem area on a session bus of the test's own, for the icon.
    StatusNotifierHost& startArea()
    {
        bus_.emplace(session());
        host_.emplace(session(), *bus_);
        return *host_;
    }

    std::optional<WaylandView> waitForProgramWindow()
    {
        return wayland_->waitForWindow(program().pid(), "Tarvelle");
    }

    bool programWindowOnTop()
    {
        const std::vector<WaylandView> windows = wayland_->windows();
        return !windows.empty() && windows.front().pid == program().pid()
               && windows.front().title == "Tarvelle";
    }

    std::optional<int> endWithSignal()
    {
        ::kill(program().pid(), SIGTERM);
        return program().waitForExit(10s);
    }

private:
    std::optional<WaylandSession> wayland_;
    std::optional<SessionBus> bus_;
    std::optional<StatusNotifierHost> host_;
};
E2E_SUITE_RUN(WaylandJourney, {.timeout = 45s});

// A Wayland session whose DISPLAY names a server that has gone, or has none: no X server answers,
// and the window opens on the compositor.
enum class XDisplay { none, stale };

void PrintTo(XDisplay display, std::ostream* os)
{
    *os << (display == XDisplay::stale ? "DISPLAY naming a server that has gone" : "no DISPLAY");
}

class NoXServerJourney : public WaylandJourney, public ::testing::WithParamInterface<XDisplay> {};
E2E_SUITE_RUN(NoXServerJourney, {.timeout = 45s});

TEST_P(NoXServerJourney, TheWindowOpensOnWaylandWhenNoXServerAnswers)
{
    program().start(onWayland(GetParam() == XDisplay::stale ? deadDisplay() : std::string()));
    EXPECT_TRUE(waitForProgramWindow()) << program().output();
    EXPECT_EQ(endWithSignal(), 0) << program().output();
}

INSTANTIATE_TEST_SUITE_P(Displays, NoXServerJourney,
                         ::testing::Values(XDisplay::none, XDisplay::stale), [](const auto& test) {
                             return std::string(test.param == XDisplay::stale ? "StaleDisplay"
                                                                              : "NoDisplay");
                         });

// A platform the user chose is the one tried: no Wayland window behind the user's back.
TEST_F(WaylandJourney, APlatformTheUserChoseIsKept)
{
    EnvOverrides env = onWayland(deadDisplay());
    env.emplace_back("QT_QPA_PLATFORM", "xcb");
    program().start(env);
    EXPECT_EQ(program().waitForExit(20s), 1) << program().output();
    EXPECT_NE(program().output().find("plateforme xcb"), std::string::npos) << program().output();
}

// The window cannot know its place under Wayland: the place an X11 session stored is kept, and
// every other key is saved as usual.
TEST_F(WaylandJourney, AStoredPlaceOutlivesAWaylandSession)
{
    const std::vector<std::pair<std::string, std::string>> place = {
        {"Flags", "0"},
        {"ShowCmd", "1"},
        {"MinMaxPos(1024x768)", "-1,-1,-3,-30"},
        {"MinMaxPos", "-1,-1,-3,-30"},
        {"NormPos(1024x768)", "500,300,933,541"},
        {"NormPos", "500,300,933,541"}};
    std::vector<std::pair<std::string, std::string>> changes = place;
    changes.emplace_back("RxSlider1_Value", "042");  // saved back as the slider holds it
    writeSettings(savedSettings(changes));

    program().start(onWayland(std::string()));
    ASSERT_TRUE(waitForProgramWindow()) << program().output();
    ASSERT_EQ(endWithSignal(), 0) << program().output();

    for (const auto& [key, value] : place)
        EXPECT_EQ(setting("Tarvix", key), value) << key;
    for (const std::string& key : settingKeys("Tarvix")) {
        EXPECT_TRUE(!key.starts_with("NormPos(") || key == "NormPos(1024x768)") << key;
        EXPECT_TRUE(!key.starts_with("MinMaxPos(") || key == "MinMaxPos(1024x768)") << key;
    }
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "42");
    EXPECT_EQ(setting("Tarvix", "Visible"), "0");
}

// Qt cannot raise a window under Wayland, nor take it out of the compositor's minimised windows:
// the icon's click and a second launch bring it above the window that covers it.
TEST_F(WaylandJourney, ACoveredWindowComesToTheFront)
{
    StatusNotifierHost& area = startArea();
    const EnvOverrides env = onWayland(std::string());
    program().start(env);
    ASSERT_TRUE(waitForProgramWindow()) << program().output();
    const std::string item = area.waitForItem();
    ASSERT_FALSE(item.empty()) << program().output();

    ASSERT_TRUE(wayland().openWindowAbove("weston-flower", "Flower"));
    ASSERT_FALSE(programWindowOnTop());
    ASSERT_TRUE(area.activate(item));
    EXPECT_TRUE(waitUntil([&] { return programWindowOnTop(); }, 10s, 100ms)) << program().output();

    ASSERT_TRUE(wayland().openWindowAbove("weston-flower", "Flower"));
    ASSERT_FALSE(programWindowOnTop());
    SpawnOptions options;
    options.env = session().environment(env);
    ChildProcess second({program().executable().string()}, options);
    EXPECT_EQ(second.waitForExit(10s), 0);
    EXPECT_TRUE(waitUntil([&] { return programWindowOnTop(); }, 10s, 100ms)) << program().output();
    EXPECT_TRUE(program().running());
}

}  // namespace
}  // namespace e2e
