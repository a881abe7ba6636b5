// Living in the notification area: closing only hides, the icon and its menu bring the window back
// or end the program, help opens over the window, signals and a second launch end or show cleanly.
#include <signal.h>

#include <algorithm>

#include "tests/e2e/journey.h"

namespace e2e {
namespace {

using TrayJourney = JourneyTest;
E2E_SUITE_RUN(TrayJourney, {.timeout = 45s});

bool overrideRedirect(const XSession& session, WindowId window)
{
    const auto info = session.run({"xwininfo", "-id", std::to_string(window)});
    return info.out.find("Override Redirect State: yes") != std::string::npos;
}

TEST_F(TrayJourney, CloseBoxHidesAndTheMenuShowsTheWindowAgainByKeyOrClick)
{
    auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    const auto icon = desktop().waitForTrayIcon(program().pid());
    ASSERT_TRUE(icon) << program().output();
    desktop().sendKeys(*window, {"End"});

    desktop().click(desktop().closeBox(*window));
    ASSERT_TRUE(waitForMainWindowGone());
    EXPECT_TRUE(program().running());
    EXPECT_EQ(desktop().findTrayIcon(program().pid()), icon);
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "100");

    // The menu is a popup of its own; its first entry, "&Voir Tarvelle", shows the window.
    const auto menu = openTrayMenu(*icon);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(overrideRedirect(session(), *menu));
    desktop().pressKeys({"Down", "Return"});
    window = waitForMainWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(euros(*window), "100,00");

    // Once more with the mouse, on the first entry of the menu.
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());
    const auto again = openTrayMenu(*icon);
    ASSERT_TRUE(again);
    const Geometry entries = desktop().geometry(*again);
    desktop().click({entries.x + entries.width / 2, entries.y + entries.height / 4});
    window = waitForMainWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(euros(*window), "100,00");
}

TEST_F(TrayJourney, DoubleClickOnTheIconShowsAHiddenWindowAndLeavesAShownOneAlone)
{
    auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    const auto icon = desktop().waitForTrayIcon(program().pid());
    ASSERT_TRUE(icon);
    const Geometry place = desktop().geometry(*window);

    desktop().closeByAltF4(*window);
    ASSERT_TRUE(waitForMainWindowGone());
    EXPECT_TRUE(waitForSetting("Visible", "Visible au demarrage", "True"));
    EXPECT_TRUE(setting("Tarvix", "NormPos(1024x768)").has_value()) << settingsText();

    desktop().click(desktop().geometry(*icon).center(), 1, 2);
    window = waitForMainWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(desktop().geometry(*window).x, place.x);
    EXPECT_EQ(desktop().geometry(*window).y, place.y);
    EXPECT_TRUE(desktop().waitForActive(*window));

    desktop().click(desktop().geometry(*icon).center(), 1, 2);
    EXPECT_FALSE(waitForMainWindowGone());  // still shown
    EXPECT_EQ(mainWindow(), window);
    // "&Quitter" hides too; a single click on the icon then does nothing.
    click(*window, controls::quitButton);
    ASSERT_TRUE(waitForMainWindowGone());
    desktop().click(desktop().geometry(*icon).center());
    EXPECT_FALSE(waitForMainWindow());
}

TEST_F(TrayJourney, StartedHiddenOnlyTheIconShowsUntilTheWindowIsAskedFor)
{
    writeSettings(savedSettings({{"Visible au demarrage", "False"}, {"RxSlider1_Value", "42"}}));
    const auto icon = startResident();
    ASSERT_TRUE(icon) << program().output();
    EXPECT_FALSE(waitForMainWindow());

    ASSERT_TRUE(chooseTrayEntry(*icon, 0));  // "&Voir Tarvelle": the window restored from the file
    const auto window = waitForMainWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(euros(*window), "42,00");
    EXPECT_EQ(francs(*window), "275,50");
}

TEST_F(TrayJourney, CloseFromTheMenuWhileHiddenEndsTheProgramAndTakesTheIconAway)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    const auto icon = desktop().waitForTrayIcon(program().pid());
    ASSERT_TRUE(icon);
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());
    // What the menu's close saves is seen in the file: it is removed while the window is hidden.
    std::filesystem::remove(program().settingsFile());

    ASSERT_TRUE(chooseTrayEntry(*icon, 1));  // "&Fermer"
    EXPECT_EQ(program().waitForExit(5s), 0);
    EXPECT_FALSE(desktop().findTrayIcon(program().pid()));
    EXPECT_EQ(setting("Visible", "Visible au demarrage"), "True");
    EXPECT_EQ(setting("Tarvix", "Edit1_Text"), "6,55957");
}

TEST_F(TrayJourney, HelpButtonOpensTheHelpCentredOverTheWindowAndEscapeClosesIt)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    // Moved off the centre first, so that centring over the window is not centring on the screen.
    const Point titleBar = desktop().closeBox(*window);
    desktop().drag({titleBar.x - 200, titleBar.y}, {titleBar.x - 400, titleBar.y - 150});
    ASSERT_TRUE(waitUntil([&] { return outerGeometry(*window).x < 200; }, 2s));
    const Geometry main = outerGeometry(*window);

    click(*window, controls::helpButton);
    const auto help = waitForHelp();
    ASSERT_TRUE(help) << program().output();
    const Geometry box = outerGeometry(*help);
    EXPECT_NEAR(box.x, main.x + (main.width - box.width) / 2, 1);
    EXPECT_NEAR(box.y, main.y + (main.height - box.height) / 2, 1);
    EXPECT_GT(box.height, main.height);  // it reaches above and below the main window

    desktop().sendKeys(*help, {"Escape"});
    EXPECT_TRUE(desktop().waitForNoWindow("^Aide de Tarvelle$"));
    EXPECT_EQ(mainWindow(), window);
    // The window takes keys again (the help button keeps the focus; a copy key works from any
    // control).
    EXPECT_EQ(euros(*window), "0,00");
}

TEST_F(TrayJourney, TerminationSignalSavesAndEndsWhetherShownOrHidden)
{
    // Shown: the change made since the show is saved on the way out.
    auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    desktop().sendKeys(*window, {"End"});
    EXPECT_EQ(euros(*window), "100,00");
    ASSERT_EQ(kill(program().pid(), SIGTERM), 0);
    EXPECT_EQ(program().waitForExit(5s), 0);
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "100");
    EXPECT_TRUE(waitForMainWindowGone());

    // Hidden: the file removed behind the program's back is written anew.
    window = startShown();
    ASSERT_TRUE(window) << program().output();
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());
    std::filesystem::remove(program().settingsFile());
    ASSERT_EQ(kill(program().pid(), SIGTERM), 0);
    EXPECT_EQ(program().waitForExit(5s), 0);
    EXPECT_EQ(setting("Visible", "Visible au demarrage"), "True");
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "100");
    EXPECT_FALSE(desktop().findTrayIcon(program().pid()));
}

TEST_F(TrayJourney, SecondLaunchShowsTheFirstWindowAndLeaves)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    ASSERT_TRUE(desktop().waitForTrayIcon(program().pid()));
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());

    SpawnOptions options;
    options.env = session().environment(french());
    options.workingDir = program().executable().parent_path();
    ChildProcess second({program().executable().string()}, options);
    EXPECT_EQ(second.waitForExit(5s), 0);
    const auto shown = waitForMainWindow();
    ASSERT_TRUE(shown);
    const auto own = desktop().windowsOf(program().pid());
    EXPECT_NE(std::find(own.begin(), own.end(), *shown), own.end());
    EXPECT_TRUE(program().running());
}

class NoTrayJourney : public JourneyTest {
protected:
    bool withTray() const override { return false; }
};
E2E_SUITE_RUN(NoTrayJourney, {.timeout = 45s});

TEST_F(NoTrayJourney, WithoutANotificationAreaTheWindowShowsAndClosingEnds)
{
    writeSettings(savedSettings({{"Visible au demarrage", "False"}}));
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    desktop().sendKeys(*window, {"End"});
    desktop().closeWindow(*window);
    EXPECT_EQ(program().waitForExit(5s), 0);
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "100");
    EXPECT_EQ(setting("Visible", "Visible au demarrage"), "False");
}

}  // namespace
}  // namespace e2e
