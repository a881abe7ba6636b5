// Tarvelle under KWin, Plasma's window manager (kwin_x11 without its compositor, on the test's own
// X server and session bus): KWin reads none of the Motif hints that forbid minimising and
// maximising, and offers what its own rules allow, which it writes as the window's allowed actions.
#include <optional>

#include "tests/e2e/journey.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/x_query.h"

namespace e2e {
namespace {

class KwinJourney : public JourneyTest {
protected:
    SessionSetup sessionSetup() const override { return SessionSetup::ServerOnly; }

    void SetUp() override
    {
        JourneyTest::SetUp();
        bus_.emplace(session());
        SpawnOptions options;
        options.env = session().environment({{"DBUS_SESSION_BUS_ADDRESS", bus_->address()},
                                             {"KWIN_COMPOSE", "N"},
                                             {"QT_QPA_PLATFORM", "xcb"}});
        options.logFile = session().tempDir() / "kwin.log";
        windowManager_ = ChildProcess({"kwin_x11"}, options);
        ASSERT_TRUE(waitUntil(
            [&] { return rootHasProperty(session().display(), "_NET_SUPPORTING_WM_CHECK"); }, 20s))
            << "kwin_x11 did not come up: " << readFile(session().tempDir() / "kwin.log");
    }

    void TearDown() override
    {
        JourneyTest::TearDown();
        windowManager_.stop();
        bus_.reset();
    }

private:
    std::optional<SessionBus> bus_;
    ChildProcess windowManager_;
};
// A whole desktop to bring up for each test.
E2E_SUITE_RUN(KwinJourney, {.timeout = 120s, .cost = 15});

// Minimised, the help window would take the main window with it, and a box would hide the window
// it blocks: KWin offers neither over the shown window they belong to.
TEST_F(KwinJourney, HelpAndTheErrorBoxOfferNoMinimisingOrMaximising)
{
    writeSettings(savedSettings());
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    checkHelpAndErrorBox(*window, [&](WindowId box) { expectCloseOnlyOffered(box); });
}

}  // namespace
}  // namespace e2e
