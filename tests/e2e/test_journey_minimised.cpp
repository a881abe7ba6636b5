// A window the window manager minimised: with a tray and no taskbar, every way of asking for the
// window must bring it back, or the program is out of reach.
#include <algorithm>
#include <functional>

#include "tests/e2e/journey.h"

namespace e2e {
namespace {

bool hidden(const std::vector<std::string>& netWmState)
{
    return std::find(netWmState.begin(), netWmState.end(), "_NET_WM_STATE_HIDDEN")
           != netWmState.end();
}

class MinimisedJourneyTest : public JourneyTest {
protected:
    // Minimised by the window manager, as its title-bar button or a taskbar does.
    void minimise(WindowId window)
    {
        ASSERT_TRUE(desktop().minimise(window));
        EXPECT_FALSE(desktop().isViewable(window));
        EXPECT_TRUE(hidden(desktop().netWmState(window)));
        EXPECT_NE(desktop().activeWindow(), window);
    }

    // Back on the screen as the user asked: normal, not hidden, the active window with the focus.
    void expectBackAndActive(WindowId window)
    {
        EXPECT_TRUE(desktop().waitForWmState(window, WmState::Normal)) << "still iconic";
        EXPECT_TRUE(desktop().waitForActive(window)) << "not the active window";
        EXPECT_TRUE(desktop().isViewable(window));
        EXPECT_FALSE(hidden(desktop().netWmState(window)));
        EXPECT_EQ(mainWindow(), window);
    }

    void launchAgain()
    {
        SpawnOptions options;
        options.env = session().environment(french());
        options.workingDir = program().executable().parent_path();
        ChildProcess second({program().executable().string()}, options);
        EXPECT_EQ(second.waitForExit(5s), 0);
    }
};
E2E_SUITE_RUN(MinimisedJourneyTest, {.timeout = 45s});

TEST_F(MinimisedJourneyTest, EveryWayOfAskingForTheWindowBringsItBackActive)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    const auto icon = desktop().waitForTrayIcon(program().pid());
    ASSERT_TRUE(icon) << program().output();
    desktop().sendKeys(*window, {"End"});  // something to find again

    struct Way {
        const char* name;
        std::function<void()> ask;
    };
    const Way ways[] = {
        {"Voir Tarvelle", [&] { ASSERT_TRUE(chooseTrayEntry(*icon, 0)); }},
        {"double-click on the icon",
         [&] { desktop().click(desktop().geometry(*icon).center(), 1, 2); }},
        {"second launch", [&] { launchAgain(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        minimise(*window);
        way.ask();
        expectBackAndActive(*window);
        EXPECT_EQ(euros(*window), "100,00");  // the same window, keys reach it
    }
    EXPECT_TRUE(program().running());
}

// A taskbar's Close hides the window while it is minimised; shown again it must not come back so.
TEST_F(MinimisedJourneyTest, HiddenWhileMinimisedComesBackNormal)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    const auto icon = desktop().waitForTrayIcon(program().pid());
    ASSERT_TRUE(icon) << program().output();
    minimise(*window);

    desktop().requestClose(*window);
    ASSERT_TRUE(waitForSetting("Tarvix", "ShowCmd", "2"))
        << settingsText();  // the close request has saved
    EXPECT_TRUE(program().running());
    ASSERT_TRUE(chooseTrayEntry(*icon, 0));
    expectBackAndActive(*window);
}

TEST_F(MinimisedJourneyTest, ClosedWhileMinimisedTheNextStartIsNotMinimised)
{
    auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    const auto icon = desktop().waitForTrayIcon(program().pid());
    ASSERT_TRUE(icon) << program().output();
    minimise(*window);

    ASSERT_TRUE(chooseTrayEntry(*icon, 1));  // "&Fermer" while minimised
    EXPECT_EQ(program().waitForExit(5s), 0);
    EXPECT_EQ(setting("Tarvix", "ShowCmd"), "2") << settingsText();

    window = startShown();
    ASSERT_TRUE(window) << program().output();
    expectBackAndActive(*window);
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());
    EXPECT_TRUE(waitForSetting("Tarvix", "ShowCmd", "1")) << settingsText();
}

}  // namespace
}  // namespace e2e
