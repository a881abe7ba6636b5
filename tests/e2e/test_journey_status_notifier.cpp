// The D-Bus notification area of most of today's desktops (StatusNotifierItem): no XEmbed tray on
// the display, our own watcher on the test's session bus stands in for the desktop, and the
// icon's click comes as the host sends it (Activate).
#include <optional>

#include "tests/e2e/journey.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/status_notifier_host.h"
#include "tests/e2e/x_query.h"

namespace e2e {
namespace {

class StatusNotifierJourney : public JourneyTest {
protected:
    bool withTray() const override { return false; }

    void SetUp() override
    {
        JourneyTest::SetUp();
        bus_.emplace(session());
        host_.emplace(session(), *bus_, false);
    }

    void TearDown() override
    {
        JourneyTest::TearDown();
        host_.reset();
        bus_.reset();
    }

    StatusNotifierHost& host() { return *host_; }

    std::optional<WindowId> startOnTheBus()
    {
        EnvOverrides env = french();
        env.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus_->address());
        program().start(env);
        return waitForMainWindow();
    }

    // The area first, then the program, whose item registers with it; nullopt when either fails.
    std::optional<WindowId> startBesideTheArea()
    {
        host().start();
        const auto window = startOnTheBus();
        if (!window || host().waitForItem().empty())
            return std::nullopt;
        return window;
    }

    bool waitForActive(WindowId window)
    {
        return waitUntil([&] { return desktop().activeWindow() == window; }, 5s);
    }

private:
    std::optional<SessionBus> bus_;
    std::optional<StatusNotifierHost> host_;
};
E2E_SUITE_RUN(StatusNotifierJourney, {.timeout = 45s});

// Such hosts deliver no double-click: their click (Activate) is the way back to the window.
TEST_F(StatusNotifierJourney, ClickOnTheIconShowsTheHiddenWindow)
{
    host().start();
    auto window = startOnTheBus();
    ASSERT_TRUE(window) << program().output();
    const std::string item = host().waitForItem();
    ASSERT_FALSE(item.empty()) << program().output();
    EXPECT_EQ(selectionOwner(session().display(), "_NET_SYSTEM_TRAY_S0"),
              0u);  // only D-Bus could dock it

    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());
    EXPECT_TRUE(program().running());

    ASSERT_TRUE(host().activate(item));
    window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    EXPECT_TRUE(waitForActive(*window));
    // Once more while shown: the same window, still the only one.
    ASSERT_TRUE(host().activate(item));
    EXPECT_TRUE(waitForActive(*window));
    EXPECT_EQ(mainWindow(), window);
}

// Started before the desktop's area (as at login): the area that comes later gets the icon.
TEST_F(StatusNotifierJourney, AnAreaThatAppearsAfterTheStartGetsTheIcon)
{
    auto window = startOnTheBus();
    ASSERT_TRUE(window) << program().output();
    host().start();
    const std::string item = host().waitForItem();
    ASSERT_FALSE(item.empty()) << program().output();

    desktop().closeWindow(*window);  // with an area now, closing only hides
    ASSERT_TRUE(waitForMainWindowGone());
    EXPECT_TRUE(program().running());
    ASSERT_TRUE(host().activate(item));
    EXPECT_TRUE(waitForMainWindow()) << program().output();
}

// With the area gone a hidden window would be out of reach: it comes back at once, and when the
// area returns the icon registers with it again.
TEST_F(StatusNotifierJourney, WhenTheAreaGoesAwayTheHiddenWindowComesBack)
{
    auto window = startBesideTheArea();
    ASSERT_TRUE(window) << program().output();
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());

    host().stop();
    window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    EXPECT_TRUE(waitForActive(*window));

    host().start();
    const std::string item = host().waitForItem();
    ASSERT_FALSE(item.empty()) << program().output();
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());
    ASSERT_TRUE(host().activate(item));
    EXPECT_TRUE(waitForMainWindow()) << program().output();
}

// Without the area, closing the window that came back ends the program, as with no area at all.
TEST_F(StatusNotifierJourney, WithTheAreaGoneClosingEndsTheProgram)
{
    const auto window = startBesideTheArea();
    ASSERT_TRUE(window) << program().output();
    desktop().sendKeys(*window, {"End"});
    host().stop();

    desktop().closeWindow(*window);
    EXPECT_EQ(program().waitForExit(5s), 0) << program().output();
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "100");
}

// A host that draws no menus (swaybar) asks the item for its own with the right button
// (ContextMenu): the menu shows where the user pressed, with the window hidden too, and its
// "&Fermer" ends the program after saving.
TEST_F(StatusNotifierJourney, AHostThatDrawsNoMenusGetsTheIconsOwnMenu)
{
    const auto window = startBesideTheArea();
    ASSERT_TRUE(window) << program().output();
    const std::string item = host().waitForItem();
    desktop().sendKeys(*window, {"End"});
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());

    // The user's press on the host's icon: the pointer is there, and the host passes that point.
    const Point pressed{300, 260};
    ASSERT_TRUE(
        session()
            .run({"xdotool", "mousemove", std::to_string(pressed.x), std::to_string(pressed.y)})
            .ok());
    ASSERT_TRUE(host().call(item, "ContextMenu", pressed.x, pressed.y));
    std::vector<WindowId> shown;
    ASSERT_TRUE(
        waitUntil([&] { return !(shown = desktop().windowsOf(program().pid())).empty(); }, 5s))
        << "no menu\n"
        << program().output();
    ASSERT_EQ(shown.size(), 1u);
    const Geometry menu = desktop().geometry(shown.front());
    EXPECT_EQ(menu.x, pressed.x);
    EXPECT_EQ(menu.y, pressed.y);
    EXPECT_FALSE(mainWindow());

    // "&Fermer", the second of the two entries, with the mouse as on the host.
    desktop().click({menu.x + menu.width / 2, menu.y + menu.height * 3 / 4});
    EXPECT_EQ(program().waitForExit(5s), 0) << program().output();
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "100");
}

// The middle button (SecondaryActivate) is the lesser activation: it shows the hidden window, as
// the click does, and opens no menu of the program's, which a host that draws its own menus would
// leave wherever the pointer last was over an X window.
TEST_F(StatusNotifierJourney, AMiddleClickShowsTheHiddenWindowAndNoMenu)
{
    auto window = startBesideTheArea();
    ASSERT_TRUE(window) << program().output();
    const std::string item = host().waitForItem();
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());

    ASSERT_TRUE(host().call(item, "SecondaryActivate", 300, 260));
    window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    EXPECT_TRUE(waitForActive(*window));
    EXPECT_EQ(desktop().windowsOf(program().pid()), std::vector<WindowId>{*window})
        << desktop().describeProcessWindows(program().pid());
}

}  // namespace
}  // namespace e2e
