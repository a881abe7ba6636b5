// Tarvelle on KDE Plasma 5.27 on Wayland, through XWayland: kwin_wayland draws into a window of
// the test's X server, plasmashell's panel is the notification area, kded5's watcher lists the
// items. Input goes to KWin as a user's does; windows are read from KWin's Xwayland and what the
// user sees from KWin's picture.
#include <optional>
#include <regex>
#include <thread>

#include "tests/e2e/item_menu.h"
#include "tests/e2e/journey.h"
#include "tests/e2e/plasma_session.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/stacking.h"
#include "tests/e2e/x_query.h"

namespace e2e {
namespace {

// The blue ground of the program's icon.
constexpr Colour kIconBlue{0x00, 0x33, 0x99};
constexpr Colour kYellow{0xff, 0xff, 0x00};
constexpr Colour kLime{0x00, 0xff, 0x00};

class PlasmaJourney : public JourneyTest {
protected:
    SessionSetup sessionSetup() const override { return SessionSetup::ServerOnly; }

    void SetUp() override
    {
        JourneyTest::SetUp();
        bus_.emplace(session());
        plasma_.emplace(session(), *bus_);
        items_.emplace(session(), bus_->address());
    }

    void TearDown() override
    {
        if (HasFailure() && plasma_)
            std::fprintf(stderr, "windows of the program on %s:\n%s\n", xw().c_str(),
                         describeProgramWindows().c_str());
        otherProgram_.stop();
        JourneyTest::TearDown();
        plasma_.reset();
        bus_.reset();
    }

    PlasmaSession& plasma() { return *plasma_; }
    ItemHostSide& items() { return *items_; }
    const std::string& xw() { return plasma_->xwaylandDisplay(); }

    EnvOverrides inTheSession()
    {
        EnvOverrides env = french();
        const EnvOverrides plasma = plasma_->programEnvironment();
        env.insert(env.end(), plasma.begin(), plasma.end());
        return env;
    }
    void start() { program().start(inTheSession()); }

    CommandResult onXwayland(const std::vector<std::string>& argv)
    {
        return runCommand(argv, session().environment({{"DISPLAY", xw()}}), 10s);
    }

    std::optional<Geometry> geometryOf(WindowId window)
    {
        const auto info = onXwayland({"xwininfo", "-id", std::to_string(window)});
        std::smatch m;
        static const std::regex pattern(
            R"(Absolute upper-left X:\s+(-?\d+)[\s\S]*Absolute upper-left Y:\s+(-?\d+)[\s\S]*Width:\s+(\d+)[\s\S]*Height:\s+(\d+))");
        if (!info.ok() || !std::regex_search(info.out, m, pattern))
            return std::nullopt;
        return Geometry{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
    }

    // The program's windows titled "Tarvelle" on Xwayland: the main window by its size, the boxes.
    std::optional<WindowId> mainWindowOnXwayland(bool wantMain = true)
    {
        for (const WindowId window : viewableWindowsNamed(xw(), "^Tarvelle$")) {
            const auto g = geometryOf(window);
            if (g && (g->width == 427 && g->height == 208) == wantMain)
                return window;
        }
        return std::nullopt;
    }
    std::optional<WindowId> waitForMain(std::chrono::milliseconds timeout = 10s)
    {
        std::optional<WindowId> found;
        waitUntil([&] { return (found = mainWindowOnXwayland()).has_value(); }, timeout);
        return found;
    }
    std::optional<WindowId> waitForBox(std::chrono::milliseconds timeout = 15s)
    {
        std::optional<WindowId> found;
        waitUntil([&] { return (found = mainWindowOnXwayland(false)).has_value(); }, timeout);
        return found;
    }
    std::optional<WindowId> waitForHelpWindow()
    {
        std::optional<WindowId> found;
        waitUntil(
            [&] {
                const auto windows = viewableWindowsNamed(xw(), "^Aide de Tarvelle$");
                if (!windows.empty())
                    found = windows.front();
                return found.has_value();
            },
            10s);
        return found;
    }
    bool waitForMainGone()
    {
        return waitUntil([&] { return !mainWindowOnXwayland(); }, 10s);
    }

    bool activateOnXwayland(WindowId window)
    {
        onXwayland({"xdotool", "windowactivate", std::to_string(window)});
        return waitUntil([&] { return activeWindow(xw()) == window; }, 10s);
    }

    // Closes the shown window as its close box does, and waits until it is gone.
    void hide(WindowId window)
    {
        requestClose(xw(), window);
        ASSERT_TRUE(waitForMainGone()) << program().output();
        ASSERT_TRUE(program().running());
    }

    std::optional<WindowId> otherWindow()
    {
        if (otherProgram_.pid() <= 0) {
            SpawnOptions options;
            options.env = session().environment({{"DISPLAY", xw()}});
            otherProgram_ =
                ChildProcess({"xmessage", "-title", "Autre programme", "Autre programme"}, options);
        }
        std::optional<WindowId> found;
        waitUntil(
            [&] {
                const auto windows = viewableWindowsNamed(xw(), "^Autre programme$");
                if (!windows.empty())
                    found = windows.front();
                return found.has_value();
            },
            10s);
        return found;
    }

    // As the LXQt journey: kept above, stacked above the active other window, and the screen shows
    // the window's amount where the other window lies over it.
    void expectAboveTheOtherProgram(WindowId window)
    {
        const auto other = otherWindow();
        ASSERT_TRUE(other);
        EXPECT_TRUE(waitUntil([&] { return keptAbove(xw(), window); }, 5s))
            << "_NET_WM_STATE_ABOVE is not set";
        const auto g = geometryOf(window);
        ASSERT_TRUE(g);
        const auto amount = controls().find(controls::francsAmount, *g, program().sessionBus());
        ASSERT_TRUE(amount);
        const Point at = aboveTheDigitsOf(*amount);
        std::optional<Colour> before;
        ASSERT_TRUE(waitUntil(
            [&] {
                before = colourOnScreen(session(), at);
                return before && (near(*before, kYellow) || near(*before, kLime));
            },
            5s));
        // KWin may place the window by its frame: a second move makes up for it.
        const Point wanted{at.x - 20, at.y - 10};
        Point moveTo = wanted;
        for (int attempt = 0; attempt < 2; ++attempt) {
            onXwayland({"xdotool", "windowmove", "--sync", std::to_string(*other),
                        std::to_string(moveTo.x), std::to_string(moveTo.y)});
            if (const auto placed = geometryOf(*other))
                moveTo = {moveTo.x + wanted.x - placed->x, moveTo.y + wanted.y - placed->y};
        }
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto o = geometryOf(*other);
                return o && o->x <= at.x && at.x < o->x + o->width && o->y <= at.y
                       && at.y < o->y + o->height;
            },
            5s))
            << describeOn(*other);
        ASSERT_TRUE(activateOnXwayland(*other));
        EXPECT_TRUE(stackedAbove(xw(), window, *other));
        // KWin paints a moment after the change.
        EXPECT_FALSE(waitUntil(
            [&] {
                const auto after = colourOnScreen(session(), at);
                return !after || !near(*after, *before);
            },
            1s))
            << "the other program's window covers Tarvelle";
    }

    // A click on the icon Plasma draws, clear of any double-click with an earlier one. Plasma
    // answers a press on the icon once it has seen the pointer over it, which its highlight shows:
    // the pointer comes from elsewhere and rests there until the icon lights up.
    void clickIcon(Point icon, int button = 1, int count = 1)
    {
        std::this_thread::sleep_for(600ms);
        session().run({"xdotool", "mousemove", "512", "300"});
        waitUntil([&] { return plasma().findIcon(kIconBlue).has_value(); }, 5s);
        session().run({"xdotool", "mousemove", std::to_string(icon.x), std::to_string(icon.y)});
        if (!waitUntil([&] { return !plasma().findIcon(kIconBlue); }, 5s))
            std::fprintf(stderr, "the icon did not light up under the pointer\n");
        desktop().click(icon, button, count);
    }

    std::string describeOn(WindowId window)
    {
        const auto g = geometryOf(window);
        return std::to_string(window) + " '" + windowTitle(xw(), window) + "' "
               + (g ? std::to_string(g->width) + "x" + std::to_string(g->height) + "+"
                          + std::to_string(g->x) + "+" + std::to_string(g->y)
                    : std::string("gone"));
    }

    std::string describeProgramWindows()
    {
        std::string text;
        for (const WindowId window : windowsOfProcess(xw(), program().pid(), true)) {
            const auto g = geometryOf(window);
            text += std::to_string(window) + " '" + windowTitle(xw(), window) + "' "
                    + (g ? std::to_string(g->width) + "x" + std::to_string(g->height) + "+"
                               + std::to_string(g->x) + "+" + std::to_string(g->y)
                         : std::string("gone"))
                    + "\n";
        }
        return text;
    }

private:
    std::optional<SessionBus> bus_;
    std::optional<PlasmaSession> plasma_;
    std::optional<ItemHostSide> items_;
    ChildProcess otherProgram_;
};
// A whole Plasma 5.27 session for each test (Debian 12; Debian 13 has Plasma 6), on several
// hundred MB of packages: run by `make test-plasma` and left out of `make test`.
E2E_SUITE_RUN(PlasmaJourney, {.timeout = 240s, .cost = 30, .label = "e2e-plasma"});

// The start-up rate message answered, the window stays on top for the rest of the run: shown,
// after a hide and a show from the icon, and after help.
TEST_F(PlasmaJourney, TheWindowStaysOnTopAfterTheStartUpMessageAHideAndHelp)
{
    writeSettings(savedSettings({{"Edit1_Text", "abc"}}));
    start();
    const auto message = waitForBox();
    ASSERT_TRUE(message) << program().output();
    ASSERT_TRUE(activateOnXwayland(*message));
    desktop().pressKeys({"Return"});
    auto window = waitForMain();
    ASSERT_TRUE(window) << program().output();
    {
        SCOPED_TRACE("after the start-up message");
        expectAboveTheOtherProgram(*window);
    }

    const auto icon = plasma().waitForIcon(kIconBlue);
    ASSERT_TRUE(icon) << program().output();
    hide(*window);
    clickIcon(*icon);
    window = waitForMain();
    ASSERT_TRUE(window) << program().output();
    {
        SCOPED_TRACE("shown again from the icon");
        expectAboveTheOtherProgram(*window);
    }

    ASSERT_TRUE(activateOnXwayland(*window));
    desktop().pressKeys({"F1"});
    const auto help = waitForHelpWindow();
    ASSERT_TRUE(help) << program().output();
    EXPECT_TRUE(waitUntil([&] { return !keptAbove(xw(), *window); }, 5s));
    EXPECT_TRUE(stackedAbove(xw(), *help, *window));
    ASSERT_TRUE(activateOnXwayland(*help));
    desktop().pressKeys({"Escape"});
    ASSERT_TRUE(
        waitUntil([&] { return viewableWindowsNamed(xw(), "^Aide de Tarvelle$").empty(); }, 5s));
    {
        SCOPED_TRACE("after help");
        expectAboveTheOtherProgram(*window);
    }
}

// plasmashell ending while the window is hidden: kded5's watcher goes on saying a host is there,
// but the host's own name has left the bus, and the window comes back. plasmashell back, its panel
// shows the icon again and closing hides once more.
TEST_F(PlasmaJourney, PlasmashellGoingAwayShowsTheHiddenWindowAndTheIconReturns)
{
    start();
    auto window = waitForMain();
    ASSERT_TRUE(window) << program().output();
    ASSERT_TRUE(plasma().waitForIcon(kIconBlue)) << program().output();
    hide(*window);

    plasma().killShell();
    window = waitForMain();
    ASSERT_TRUE(window) << program().output();

    plasma().startShell();
    const auto icon = plasma().waitForIcon(kIconBlue);
    ASSERT_TRUE(icon) << program().output();
    hide(*window);
    clickIcon(*icon);
    EXPECT_TRUE(waitForMain()) << program().output();
}

// The icon Plasma draws: a click, a double-click and the middle button show the hidden window once
// and open no menu of the program's; "&Voir Tarvelle" and "&Fermer" in the menu plasmashell draws
// on a right-click, and through dbusmenu's Event as the host sends them; "&Fermer" saves and ends,
// and the icon leaves the panel.
TEST_F(PlasmaJourney, TheIconsClicksAndItsMenu)
{
    start();
    auto window = waitForMain();
    ASSERT_TRUE(window) << program().output();
    const auto icon = plasma().waitForIcon(kIconBlue);
    ASSERT_TRUE(icon) << program().output();

    for (const int clicks : {1, 2}) {
        SCOPED_TRACE(std::to_string(clicks) + " click(s)");
        hide(*window);
        clickIcon(*icon, 1, clicks);
        window = waitForMain();
        ASSERT_TRUE(window) << program().output();
        EXPECT_TRUE(waitUntil([&] { return activeWindow(xw()) == *window; }, 5s));
        EXPECT_FALSE(mainWindowOnXwayland(false)) << "a box shows";
    }

    {
        SCOPED_TRACE("middle button");
        hide(*window);
        clickIcon(*icon, 2);
        window = waitForMain();
        ASSERT_TRUE(window) << program().output();
        EXPECT_TRUE(waitUntil([&] { return activeWindow(xw()) == *window; }, 5s));
        // No menu of the program's beside the one plasmashell draws on the right button.
        EXPECT_EQ(windowsOfProcess(xw(), program().pid(), true), std::vector<WindowId>{*window})
            << describeProgramWindows();
    }

    {
        SCOPED_TRACE("plasmashell's menu, Voir Tarvelle");
        hide(*window);
        clickIcon(*icon, 3);
        std::this_thread::sleep_for(1500ms);  // the menu is a Wayland surface of plasmashell
        desktop().pressKeys({"Down", "Return"});
        window = waitForMain();
        ASSERT_TRUE(window) << program().output();
    }

    const std::string item = items().waitForItem();
    ASSERT_FALSE(item.empty());
    EXPECT_EQ(items().menuLabels(item), (std::vector<std::string>{"_Voir Tarvelle", "_Fermer"}));
    {
        SCOPED_TRACE("dbusmenu, Voir Tarvelle");
        hide(*window);
        ASSERT_TRUE(items().clickEntry(item, "_Voir Tarvelle"));
        window = waitForMain();
        ASSERT_TRUE(window) << program().output();
    }

    activateOnXwayland(*window);
    desktop().pressKeys({"End"});
    std::filesystem::remove(program().settingsFile());
    clickIcon(*icon, 3);
    std::this_thread::sleep_for(1500ms);
    desktop().pressKeys({"Down", "Down", "Return"});
    EXPECT_EQ(program().waitForExit(10s), 0) << program().output();
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "100") << settingsText();
    EXPECT_TRUE(waitUntil([&] { return !plasma().findIcon(kIconBlue); }, 10s));
}

// "&Fermer" through dbusmenu while hidden, and a second start that shows the hidden window.
TEST_F(PlasmaJourney, ASecondStartShowsTheHiddenWindowAndFermerEnds)
{
    start();
    auto window = waitForMain();
    ASSERT_TRUE(window) << program().output();
    ASSERT_TRUE(plasma().waitForIcon(kIconBlue)) << program().output();
    hide(*window);

    SpawnOptions options;
    options.env = session().environment(inTheSession());
    options.workingDir = program().executable().parent_path();
    ChildProcess second({program().executable().string()}, options);
    EXPECT_EQ(second.waitForExit(10s), 0);
    const auto shown = waitForMain();
    ASSERT_TRUE(shown) << program().output();
    EXPECT_EQ(*shown, *window);
    EXPECT_TRUE(waitUntil([&] { return activeWindow(xw()) == *shown; }, 5s));

    hide(*shown);
    const std::string item = items().waitForItem();
    ASSERT_FALSE(item.empty());
    std::filesystem::remove(program().settingsFile());
    ASSERT_TRUE(items().clickEntry(item, "_Fermer"));
    EXPECT_EQ(program().waitForExit(10s), 0);
    EXPECT_EQ(setting("Visible", "Visible au demarrage"), "True") << settingsText();
}

}  // namespace
}  // namespace e2e
