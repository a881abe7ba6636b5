// Tarvelle on LXQt: lxqt-panel's status notifier area over openbox, LXQt's window manager. The
// panel draws the icon and its menu; the icon is found by its colour on the panel and clicked as a
// user does, and what the user sees of the window is read from the window manager and the screen.
#include <algorithm>
#include <optional>
#include <thread>
#include <tuple>

#include "tests/e2e/item_menu.h"
#include "tests/e2e/journey.h"
#include "tests/e2e/lxqt_panel.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/stacking.h"
#include "tests/e2e/x_query.h"

namespace e2e {
namespace {

// The blue ground of the program's icon.
constexpr Colour kIconBlue{0x00, 0x33, 0x99};
constexpr Colour kYellow{0xff, 0xff, 0x00};
constexpr Colour kLime{0x00, 0xff, 0x00};

class LxqtJourney : public JourneyTest {
protected:
    // openbox, which the session starts, and no tray of its own: the panel is the area.
    SessionSetup sessionSetup() const override { return SessionSetup::WindowManager; }

    void SetUp() override
    {
        JourneyTest::SetUp();
        bus_.emplace(session());
        panel_.emplace(session(), *bus_);
        items_.emplace(session(), bus_->address());
    }

    void TearDown() override
    {
        JourneyTest::TearDown();
        panel_.reset();
        bus_.reset();
    }

    LxqtPanel& panel() { return *panel_; }
    ItemHostSide& items() { return *items_; }

    EnvOverrides onTheBus()
    {
        EnvOverrides env = french();
        env.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus_->address());
        return env;
    }
    void start() { program().start(onTheBus()); }

    // A click on the icon, clear of any double-click with an earlier one.
    void clickIcon(Point icon, int button = 1, int count = 1)
    {
        std::this_thread::sleep_for(500ms);
        desktop().click(icon, button, count);
    }

    // Closes the shown window and waits until it is gone, the program still running.
    void hide(WindowId window)
    {
        desktop().closeWindow(window);
        ASSERT_TRUE(waitForMainWindowGone()) << program().output();
        ASSERT_TRUE(program().running());
    }

    // The window is kept above, is stacked above another program's window that has just been made
    // the active one, and the screen still shows its amount where that window lies over it.
    void expectAboveTheOtherProgram(WindowId window)
    {
        const auto other = otherProgramWindow();
        ASSERT_TRUE(other);
        EXPECT_TRUE(waitUntil([&] { return keptAbove(session().display(), window); }, 5s))
            << "_NET_WM_STATE_ABOVE is not set";
        const CoverResult seen = coverWith(session(), desktop(), *other,
                                           aboveTheDigitsOf(place(window, controls::francsAmount)));
        ASSERT_TRUE(seen.covered) << desktop().describe(*other);
        ASSERT_TRUE(seen.before && (near(*seen.before, kYellow) || near(*seen.before, kLime)));
        EXPECT_TRUE(stackedAbove(session().display(), window, *other));
        ASSERT_TRUE(seen.after);
        EXPECT_TRUE(near(*seen.after, *seen.before))
            << "the other program's window covers Tarvelle: " << seen.after->red << ","
            << seen.after->green << "," << seen.after->blue;
    }

private:
    std::optional<SessionBus> bus_;
    std::optional<LxqtPanel> panel_;
    std::optional<ItemHostSide> items_;
};
// A whole desktop to bring up for each test.
E2E_SUITE_RUN(LxqtJourney, {.timeout = 120s, .cost = 15});

// The rate message of a start shows before the window does; once answered, the window stays on
// top for the rest of the run: shown, after a hide and a show from the icon, and after help.
TEST_F(LxqtJourney, TheWindowStaysOnTopAfterTheStartUpMessageAHideAndHelp)
{
    writeSettings(savedSettings({{"Edit1_Text", "abc"}}));
    start();
    const auto message = waitForMessageBox(10s);
    ASSERT_TRUE(message) << program().output();
    ASSERT_TRUE(desktop().activate(*message));
    desktop().pressKeys({"Return"});
    auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    {
        SCOPED_TRACE("after the start-up message");
        expectAboveTheOtherProgram(*window);
    }

    const auto icon = panel().waitForIcon(kIconBlue);
    ASSERT_TRUE(icon) << program().output();
    hide(*window);
    clickIcon(*icon);
    window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    {
        SCOPED_TRACE("shown again from the icon");
        expectAboveTheOtherProgram(*window);
    }

    ASSERT_TRUE(desktop().activate(*window));
    desktop().sendKeys(*window, {"F1"});
    const auto help = waitForHelp();
    ASSERT_TRUE(help) << program().output();
    // Beneath its box, the window gives up its place above the others.
    EXPECT_TRUE(waitUntil([&] { return !keptAbove(session().display(), *window); }, 5s));
    EXPECT_TRUE(stackedAbove(session().display(), *help, *window));
    ASSERT_TRUE(desktop().activate(*help));
    desktop().pressKeys({"Escape"});
    ASSERT_TRUE(desktop().waitForNoWindow("^Aide de Tarvelle$"));
    {
        SCOPED_TRACE("after help");
        expectAboveTheOtherProgram(*window);
    }
}

// openbox offers minimising to every window that is not a menu or a toolbar, whatever its Motif
// hints ask: the rate message, the help window and the error box offer closing only.
TEST_F(LxqtJourney, TheBoxesAndHelpOfferClosingOnly)
{
    writeSettings(savedSettings({{"Edit1_Text", "abc"}}));
    start();
    {
        SCOPED_TRACE("rate message");
        const auto message = waitForMessageBox(10s);
        ASSERT_TRUE(message) << program().output();
        expectCloseOnlyOffered(*message);
        ASSERT_TRUE(desktop().activate(*message));
        desktop().pressKeys({"Return"});
        EXPECT_TRUE(waitUntil([&] { return !isShown(*message); }, 5s));
    }
    const auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    checkHelpAndErrorBox(*window, [&](WindowId box) { expectCloseOnlyOffered(box); });
}

// openbox decides alone which windows it lets minimise: every window its taskbar lists, whatever
// the window asks. What the window can settle it does: its fixed size leaves openbox offering no
// resizing and no maximising, and a maximise asked for (the frame's maximise button and a pager
// ask openbox the same) leaves it as it was, while another program's window does maximise.
// Minimised through openbox, it comes back from the panel's icon, unminimised and on top.
TEST_F(LxqtJourney, TheMainWindowNeitherResizesNorMaximises)
{
    start();
    auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    std::vector<std::string> actions;
    EXPECT_TRUE(waitUntil(
        [&] {
            actions = atomNames(session().display(), *window, "_NET_WM_ALLOWED_ACTIONS");
            return !actions.empty();
        },
        5s));
    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
        EXPECT_EQ(std::count(actions.begin(), actions.end(), action), 0) << action;
    }

    const auto other = otherProgramWindow();
    ASSERT_TRUE(other);
    const auto maximised = [&](WindowId shown) {
        const auto state = desktop().netWmState(shown);
        return std::count(state.begin(), state.end(), "_NET_WM_STATE_MAXIMIZED_VERT") > 0;
    };
    requestMaximise(session().display(), *other);
    ASSERT_TRUE(waitUntil([&] { return maximised(*other); }, 5s)) << desktop().describe(*other);

    const Geometry before = desktop().geometry(*window);
    requestMaximise(session().display(), *window);
    std::this_thread::sleep_for(1s);  // the other window's took effect well within this
    EXPECT_FALSE(maximised(*window)) << desktop().describe(*window);
    const Geometry after = desktop().geometry(*window);
    EXPECT_EQ(std::tie(after.x, after.y, after.width, after.height),
              std::tie(before.x, before.y, before.width, before.height));

    const auto icon = panel().waitForIcon(kIconBlue);
    ASSERT_TRUE(icon) << program().output();
    ASSERT_TRUE(desktop().minimise(*window));
    clickIcon(*icon);
    EXPECT_TRUE(desktop().waitForWmState(*window, WmState::Normal));
    EXPECT_TRUE(desktop().waitForActive(*window));
    EXPECT_TRUE(keptAbove(session().display(), *window));
    EXPECT_TRUE(stackedAbove(session().display(), *window, *other));  // maximised over the screen
}

// The icon on the panel: a click shows the hidden window, a double-click shows it once, the
// middle button shows it too and opens no menu of the program's beside the panel's, and both
// entries of the menu the panel draws do what they say; "&Fermer" saves and ends, taking the icon
// off the panel.
TEST_F(LxqtJourney, TheIconsClicksAndThePanelsMenu)
{
    start();
    auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    const auto icon = panel().waitForIcon(kIconBlue);
    ASSERT_TRUE(icon) << program().output();

    for (const int clicks : {1, 2}) {
        SCOPED_TRACE(std::to_string(clicks) + " click(s)");
        hide(*window);
        clickIcon(*icon, 1, clicks);
        window = waitForMainWindow();
        ASSERT_TRUE(window) << program().output();
        EXPECT_TRUE(desktop().waitForActive(*window));
        EXPECT_EQ(boxesShown(), 0);
    }

    {
        SCOPED_TRACE("middle button");
        hide(*window);
        clickIcon(*icon, 2);
        window = waitForMainWindow();
        ASSERT_TRUE(window) << program().output();
        EXPECT_TRUE(desktop().waitForActive(*window));
        EXPECT_EQ(desktop().windowsOf(program().pid()), std::vector<WindowId>{*window})
            << desktop().describeProcessWindows(program().pid());
    }

    {
        SCOPED_TRACE("the panel's menu, Voir Tarvelle");
        hide(*window);
        ASSERT_TRUE(chooseMenuEntry(*icon, panel().pid(), 0, [&] { return mainWindowActive(); }))
            << program().output();
    }
    window = mainWindow();
    ASSERT_TRUE(window);
    desktop().sendKeys(*window, {"End"});
    std::filesystem::remove(program().settingsFile());  // what "&Fermer" saves is seen
    ASSERT_TRUE(chooseMenuEntry(*icon, panel().pid(), 1, [&] { return !program().running(); }))
        << program().output();
    EXPECT_EQ(program().waitForExit(5s), 0);
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "100") << settingsText();
    EXPECT_TRUE(waitUntil([&] { return !panel().findIcon(kIconBlue); }, 5s));
}

// The same entries as the panel sends them once chosen, through dbusmenu's Event.
TEST_F(LxqtJourney, TheMenuEntriesThroughDbusmenu)
{
    start();
    auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    const std::string item = items().waitForItem();
    ASSERT_FALSE(item.empty()) << program().output();
    EXPECT_EQ(items().menuLabels(item), (std::vector<std::string>{"_Voir Tarvelle", "_Fermer"}));

    hide(*window);
    ASSERT_TRUE(items().clickEntry(item, "_Voir Tarvelle"));
    window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    EXPECT_TRUE(desktop().waitForActive(*window));

    hide(*window);
    std::filesystem::remove(program().settingsFile());
    ASSERT_TRUE(items().clickEntry(item, "_Fermer"));
    EXPECT_EQ(program().waitForExit(5s), 0);
    EXPECT_EQ(setting("Visible", "Visible au demarrage"), "True") << settingsText();
}

// The panel going away (a crash) while the window is hidden: the window comes back, as nothing
// else could show it, and closing it would end the program. The panel back, the icon returns and
// closing hides again.
TEST_F(LxqtJourney, ThePanelGoingAwayShowsTheHiddenWindowAndItsIconReturns)
{
    start();
    auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    ASSERT_TRUE(panel().waitForIcon(kIconBlue)) << program().output();
    hide(*window);

    panel().stop();
    window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();

    panel().start();
    const auto icon = panel().waitForIcon(kIconBlue);
    ASSERT_TRUE(icon) << program().output();
    hide(*window);
    clickIcon(*icon);
    EXPECT_TRUE(waitForMainWindow()) << program().output();
}

// Starting Tarvelle again while it runs hidden shows its window, in front, and the second start
// ends at once.
TEST_F(LxqtJourney, ASecondStartShowsTheHiddenWindow)
{
    start();
    const auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    ASSERT_TRUE(panel().waitForIcon(kIconBlue)) << program().output();
    hide(*window);

    SpawnOptions options;
    options.env = session().environment(onTheBus());
    options.workingDir = program().executable().parent_path();
    ChildProcess second({program().executable().string()}, options);
    EXPECT_EQ(second.waitForExit(10s), 0);
    const auto shown = waitForMainWindow();
    ASSERT_TRUE(shown) << program().output();
    EXPECT_EQ(*shown, *window);
    EXPECT_TRUE(desktop().waitForActive(*shown));
    expectAboveTheOtherProgram(*shown);
}

}  // namespace
}  // namespace e2e
