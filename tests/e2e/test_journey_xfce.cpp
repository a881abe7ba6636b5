// Tarvelle on Xfce's own panel (xfce4-panel with its notification area plugin, over xfwm4): the
// panel draws the icon and its menu and passes the clicks on; found by its colour on the panel and
// clicked as a user does.
#include <optional>
#include <thread>

#include "tests/e2e/journey.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/x_query.h"
#include "tests/e2e/xfce_panel.h"

namespace e2e {
namespace {

// The blue ground of the program's icon.
constexpr Colour kIconBlue{0x00, 0x33, 0x99};

// _MOTIF_WM_HINTS: flags, functions, decorations, ... and the bits window managers read in them.
constexpr unsigned long kMotifFunctionsGiven = 1;
constexpr unsigned long kMotifAllFunctions = 1;
constexpr unsigned long kMotifMinimise = 8;
constexpr unsigned long kMotifMaximise = 16;
constexpr unsigned long kMotifClose = 32;

class XfceJourney : public JourneyTest {
protected:
    SessionSetup sessionSetup() const override { return SessionSetup::ServerOnly; }

    void SetUp() override
    {
        JourneyTest::SetUp();
        bus_.emplace(session());
        panel_.emplace(session(), *bus_);
    }

    void TearDown() override
    {
        JourneyTest::TearDown();
        panel_.reset();
        bus_.reset();
    }

    XfcePanel& panel() { return *panel_; }

    void start()
    {
        EnvOverrides env = french();
        env.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus_->address());
        program().start(env);
    }

    // A left click on the icon, clear of any double-click with an earlier one.
    void clickIcon(Point icon, int count = 1)
    {
        std::this_thread::sleep_for(500ms);
        desktop().click(icon, 1, count);
    }

    // A box with a title and a close box only: what it asks of any window manager, and what xfwm4
    // then offers (its title bar's buttons follow the same allowed actions).
    void expectCloseBoxOnly(WindowId box, std::optional<WindowId> owner)
    {
        const auto motif = cardinals(session().display(), box, "_MOTIF_WM_HINTS");
        ASSERT_GE(motif.size(), 3u);
        EXPECT_TRUE(motif[0] & kMotifFunctionsGiven) << "the window manager's defaults apply";
        EXPECT_FALSE(motif[1] & kMotifAllFunctions);
        EXPECT_FALSE(motif[1] & kMotifMinimise);
        EXPECT_FALSE(motif[1] & kMotifMaximise);
        EXPECT_TRUE(motif[1] & kMotifClose);
        // KWin reads neither Motif bit and offers both to every normal or dialog window.
        const auto type = atomNames(session().display(), box, "_NET_WM_WINDOW_TYPE");
        ASSERT_FALSE(type.empty());
        EXPECT_NE(type.front(), "_NET_WM_WINDOW_TYPE_NORMAL");
        EXPECT_NE(type.front(), "_NET_WM_WINDOW_TYPE_DIALOG");
        // Tied to the window it belongs to, which the window manager keeps it above.
        if (owner) {
            const auto transientFor = cardinals(session().display(), box, "WM_TRANSIENT_FOR");
            ASSERT_EQ(transientFor.size(), 1u);
            EXPECT_EQ(transientFor.front(), *owner);
        }

        expectCloseOnlyOffered(box);
    }

    // The program's visible windows, titles and places, for a failure's message.
    std::string windowsOfTheProgram()
    {
        std::string text;
        for (const WindowId window : desktop().windowsOf(program().pid())) {
            const Geometry g = desktop().geometry(window);
            text += std::to_string(window) + " \"" + desktop().title(window) + "\" "
                    + std::to_string(g.width) + "x" + std::to_string(g.height) + "+"
                    + std::to_string(g.x) + "+" + std::to_string(g.y) + "\n";
        }
        return text;
    }

private:
    std::optional<SessionBus> bus_;
    std::optional<XfcePanel> panel_;
};
// A whole desktop to bring up for each test.
E2E_SUITE_RUN(XfceJourney, {.timeout = 120s, .cost = 15});

// The everyday path: closing hides, a click on the icon shows the window again, and "&Fermer" in
// the menu the panel draws saves and ends, taking the icon off the panel.
TEST_F(XfceJourney, ClickShowsTheHiddenWindowAndFermerInThePanelsMenuSavesAndEnds)
{
    start();
    auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    const auto icon = panel().waitForIcon(kIconBlue);
    ASSERT_TRUE(icon) << program().output();
    desktop().sendKeys(*window, {"End"});
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());

    clickIcon(*icon);
    window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    EXPECT_TRUE(desktop().waitForActive(*window));
    EXPECT_EQ(euros(*window), "100,00");
    std::filesystem::remove(program().settingsFile());  // what "&Fermer" saves is seen

    ASSERT_TRUE(chooseMenuEntry(*icon, panel().trayProcess(), 1, [&] {
        return !program().running();
    })) << program().output();
    EXPECT_EQ(program().waitForExit(5s), 0);
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "100") << settingsText();
    EXPECT_EQ(setting("Visible", "Visible au demarrage"), "True");
    EXPECT_TRUE(waitUntil([&] { return !panel().findIcon(kIconBlue); }, 5s));
}

// Clicks on the icon during the start-up rate message, a single one and a double one, bring the
// message forward and stack no other; once answered, the window shows once.
TEST_F(XfceJourney, ClicksDuringTheStartUpMessageOnlyBringItForward)
{
    writeSettings(savedSettings({{"Edit1_Text", "abc"}}));
    start();
    const auto box = waitForMessageBox(10s);
    ASSERT_TRUE(box) << program().output();
    const auto icon = panel().waitForIcon(kIconBlue);
    ASSERT_TRUE(icon) << program().output();
    const auto other = otherProgramWindow();
    ASSERT_TRUE(other);

    for (const int clicks : {1, 2}) {
        SCOPED_TRACE(std::to_string(clicks) + " click(s)");
        ASSERT_TRUE(desktop().activate(*other));
        clickIcon(*icon, clicks);
        EXPECT_TRUE(desktop().waitForActive(*box)) << program().output();
    }
    EXPECT_FALSE(waitUntil([&] { return boxesShown() != 1 || mainWindow().has_value(); }, 5s))
        << boxesShown() << " boxes";

    desktop().pressKeys({"Return"});
    EXPECT_TRUE(waitUntil([&] { return !isShown(*box); }, 5s));
    const auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    // The default rate is back: 100 euros make 655,96 francs.
    desktop().sendKeys(*window, {"End"});
    EXPECT_EQ(francs(*window), "655,96");
    EXPECT_EQ(boxesShown(), 0) << windowsOfTheProgram();
}

// A click on the icon while help is open brings help forward; the window beneath, which takes no
// input meanwhile, is not made the active one, and Escape goes on closing help.
TEST_F(XfceJourney, ClickWhileHelpIsOpenBringsHelpForward)
{
    start();
    const auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    const auto icon = panel().waitForIcon(kIconBlue);
    ASSERT_TRUE(icon) << program().output();
    desktop().sendKeys(*window, {"F1"});
    const auto help = waitForHelp();
    ASSERT_TRUE(help) << program().output();
    const auto other = otherProgramWindow();
    ASSERT_TRUE(other);
    ASSERT_TRUE(desktop().activate(*other));

    clickIcon(*icon);
    EXPECT_TRUE(desktop().waitForActive(*help)) << program().output();
    EXPECT_FALSE(waitUntil([&] { return mainWindowActive() || boxesShown() != 1; }, 5s));

    desktop().pressKeys({"Escape"});
    EXPECT_TRUE(desktop().waitForNoWindow("^Aide de Tarvelle$"));
    EXPECT_EQ(mainWindow(), window);
    EXPECT_EQ(euros(*window), "0,00");  // the window takes keys again
}

// The help window and the boxes have a title and a close box, and no way to minimise or maximise
// them: minimised, a box would hide the window it blocks, or be out of reach with it.
TEST_F(XfceJourney, HelpAndBoxesOfferNoMinimisingOrMaximising)
{
    writeSettings(savedSettings({{"Edit1_Text", "abc"}}));
    start();
    {
        SCOPED_TRACE("rate message");  // at start, before the window it belongs to shows
        const auto message = waitForMessageBox(10s);
        ASSERT_TRUE(message) << program().output();
        expectCloseBoxOnly(*message, std::nullopt);
        ASSERT_TRUE(desktop().activate(*message));
        desktop().pressKeys({"Return"});
        EXPECT_TRUE(waitUntil([&] { return !isShown(*message); }, 5s));
    }
    const auto window = waitForMainWindow();
    ASSERT_TRUE(window) << program().output();
    checkHelpAndErrorBox(*window, [&](WindowId box) { expectCloseBoxOnly(box, window); });
}

}  // namespace
}  // namespace e2e
