// The main window is one X window for the whole run: a box that paused its staying on top (the
// help window, the rate message) leaves it the same window, so that what follows the window by its
// id (a taskbar, the window manager's rules) finds it again at its next show, still on top.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/journey.h"

namespace e2e {
namespace {

enum class Box { Help, RateMessage };
// How the hidden window is asked for again: "&Voir Tarvelle" in the icon's menu, a second launch.
enum class Again { ShowEntry, SecondLaunch };

struct IdCase {
    Box box;
    Again again;
    const char* name;
};

class WindowIdJourney : public JourneyTest, public ::testing::WithParamInterface<IdCase> {
protected:
    bool onTop(WindowId window)
    {
        const std::vector<std::string> states = desktop().netWmState(window);
        return std::find(states.begin(), states.end(), "_NET_WM_STATE_ABOVE") != states.end();
    }

    // Asks for the hidden window the chosen way; true once it, or the rate message before it,
    // shows.
    bool askAgain(WindowId icon)
    {
        if (GetParam().again == Again::ShowEntry)
            return chooseTrayEntry(icon, 0, 0,
                                   [this] { return mainWindow().has_value() || boxesShown() > 0; });
        SpawnOptions options;
        options.env = session().environment(french());
        options.workingDir = program().executable().parent_path();
        options.logFile = program().executable().parent_path() / "launches.log";
        ChildProcess second({program().executable().string()}, options);
        return second.waitForExit(10s) == 0;
    }

    void hide(WindowId window)
    {
        desktop().closeByAltF4(window);
        ASSERT_TRUE(waitForMainWindowGone()) << program().output();
    }
};
E2E_SUITE_RUN(WindowIdJourney, {.timeout = 45s});

TEST_P(WindowIdJourney, TheWindowShownAgainIsTheSameXWindowAndStaysOnTop)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    const auto icon = desktop().waitForTrayIcon(program().pid());
    ASSERT_TRUE(icon) << program().output();

    if (GetParam().box == Box::Help) {
        desktop().sendKeys(*window, {"F1"});
        const auto help = waitForHelp();
        ASSERT_TRUE(help) << program().output();
        // Beneath its box, the window no longer stays on top.
        EXPECT_TRUE(waitUntil([&] { return !onTop(*window); }, 5s));
        desktop().sendKeys(*help, {"Escape"});
        ASSERT_TRUE(desktop().waitForNoWindow("^Aide de Tarvelle$"));
        hide(*window);
        ASSERT_TRUE(askAgain(*icon));
    } else {
        // The rate is checked at every show: the message shows before the window does.
        typeRate(*window, "abc");
        hide(*window);
        ASSERT_TRUE(askAgain(*icon));
        const auto box = waitForMessageBox(10s);
        ASSERT_TRUE(box) << program().output();
        ASSERT_TRUE(desktop().activate(*box));
        desktop().sendKeys(*box, {"Return"});
    }

    const auto shownAgain = waitForMainWindow(10s);
    ASSERT_TRUE(shownAgain) << program().output();
    EXPECT_EQ(*shownAgain, *window);
    EXPECT_TRUE(waitUntil([&] { return onTop(*shownAgain); }, 5s));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WindowIdJourney,
    ::testing::Values(IdCase{Box::Help, Again::ShowEntry, "HelpThenShowEntry"},
                      IdCase{Box::Help, Again::SecondLaunch, "HelpThenSecondLaunch"},
                      IdCase{Box::RateMessage, Again::ShowEntry, "RateMessageOnShowEntry"},
                      IdCase{Box::RateMessage, Again::SecondLaunch, "RateMessageOnSecondLaunch"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
