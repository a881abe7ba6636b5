// While a box of the program is open (the rate message, an error box, the help window), every way
// of asking for the window brings that box forward and does nothing else: no second restore, so no
// second rate message, and no activation of the window the box blocks.
#include <algorithm>
#include <optional>

#include "tests/common/immutable_file.h"
#include "tests/e2e/journey.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/status_notifier_host.h"
#include "tests/e2e/x_query.h"

namespace e2e {
namespace {

enum class Box { RateMessage, Help, ErrorBox };
// How the window is asked for: a double-click on an XEmbed icon, the click a StatusNotifierItem
// host passes on (Activate), "&Voir Tarvelle" in the icon's menu.
enum class Ask { IconDoubleClick, StatusNotifierClick, ShowEntry };

struct BoxCase {
    Box box;
    Ask ask;
    const char* name;
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    const char* const boxes[] = {"the rate message", "the help window", "an error box"};
    const char* const asks[] = {"a double-click on the XEmbed icon",
                                "a StatusNotifierItem host's click",
                                "\"&Voir Tarvelle\" in the icon's menu"};
    *os << boxes[static_cast<int>(c.box)] << " open, the window asked for by "
        << asks[static_cast<int>(c.ask)];
}

class BoxJourney : public JourneyTest, public ::testing::WithParamInterface<BoxCase> {
protected:
    // A StatusNotifierItem host is the only area of its desktop, so that the icon is of that kind.
    bool withTray() const override { return GetParam().ask != Ask::StatusNotifierClick; }

    void SetUp() override
    {
        JourneyTest::SetUp();
        if (!withTray()) {
            bus_.emplace(session());
            host_.emplace(session(), *bus_);
        }
    }

    void TearDown() override
    {
        JourneyTest::TearDown();
        host_.reset();
        bus_.reset();
        readOnly_.reset();
    }

    void start()
    {
        EnvOverrides env = french();
        if (bus_)
            env.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus_->address());
        program().start(env);
    }

    // Starts the program and opens the box; its window, nullopt when the box did not open.
    std::optional<WindowId> openBox(Box box)
    {
        switch (box) {
        case Box::RateMessage:
            // The rate message shows while the window is restored at start, before it is shown.
            writeSettings(savedSettings({{"Edit1_Text", "abc"}}));
            start();
            return waitForMessageBox(10s);
        case Box::Help: {
            start();
            const auto window = waitForMainWindow();
            if (!window)
                return std::nullopt;
            desktop().sendKeys(*window, {"F1"});
            return waitForHelp();
        }
        case Box::ErrorBox: {
            writeSettings(savedSettings());
            readOnly_.emplace(program().settingsFile());
            start();
            const auto window = waitForMainWindow();
            if (!window)
                return std::nullopt;
            desktop().closeWindow(*window);  // the save fails: the error box waits for an answer
            return waitForMessageBox();
        }
        }
        return std::nullopt;
    }

    // Waits until the icon can be asked: docked in the tray, or registered with the host.
    bool waitForIcon()
    {
        if (host_)
            return !(item_ = host_->waitForItem()).empty();
        return (icon_ = desktop().waitForTrayIcon(program().pid())).has_value();
    }

    // Asks for the window once; true when the way of asking could be taken (the menu opened and the
    // choice took effect: the box came forward).
    bool ask(Ask way, WindowId box)
    {
        switch (way) {
        case Ask::IconDoubleClick:
            desktop().click(desktop().geometry(*icon_).center(), 1, 2);
            return true;
        case Ask::StatusNotifierClick:
            return host_->activate(item_);
        case Ask::ShowEntry:
            return chooseTrayEntry(*icon_, 0, 0, [&] { return desktop().isActive(box); });
        }
        return false;
    }

    bool readOnlyActive() const { return readOnly_ && readOnly_->active(); }

private:
    std::optional<SessionBus> bus_;
    std::optional<StatusNotifierHost> host_;
    std::optional<ImmutableFile> readOnly_;
    std::string item_;
    std::optional<WindowId> icon_;
};
// A box is watched for as long as the wait for one before it is answered.
E2E_SUITE_RUN(BoxJourney, {.timeout = 120s, .cost = 15});

TEST_P(BoxJourney, AskingForTheWindowBringsTheOpenBoxForwardAndDoesNothingElse)
{
    const BoxCase& c = GetParam();
    const auto box = openBox(c.box);
    if (c.box == Box::ErrorBox && !readOnlyActive())
        GTEST_SKIP() << "the file system refuses the immutable attribute";
    ASSERT_TRUE(box) << program().output();
    ASSERT_TRUE(waitForIcon()) << program().output();
    const bool mainWasShown = mainWindow().has_value();

    // Another program's window has the keyboard, so that coming forward is seen.
    const auto otherWindow = otherProgramWindow();
    ASSERT_TRUE(otherWindow);
    // Once beneath the other window, once minimised with the window manager's own command.
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "beneath another window");
        // Where the window manager offers no minimising for the box (openbox, to which it is a
        // toolbar), there is nothing to bring back.
        const auto actions = atomNames(session().display(), *box, "_NET_WM_ALLOWED_ACTIONS");
        if (minimised
            && std::find(actions.begin(), actions.end(), "_NET_WM_ACTION_MINIMIZE")
                   == actions.end())
            continue;
        ASSERT_TRUE(desktop().activate(*otherWindow));
        if (minimised) {
            ASSERT_TRUE(desktop().minimise(*box));
        }
        ASSERT_TRUE(ask(c.ask, *box));
        EXPECT_TRUE(desktop().waitForActive(*box)) << program().output();
        EXPECT_EQ(desktop().wmState(*box), WmState::Normal);
    }
    // Nothing else: no second box, the window beneath neither shown anew nor made active.
    EXPECT_FALSE(waitUntil(
        [&] {
            return boxesShown() != 1 || mainWindowActive()
                   || mainWindow().has_value() != mainWasShown;
        },
        5s))
        << boxesShown() << " boxes, main window " << (mainWindowActive() ? "active" : "inactive");

    // The box has the keyboard: its key, pressed to whatever holds the focus, closes it.
    desktop().pressKeys({c.box == Box::Help ? "Escape" : "Return"});
    EXPECT_TRUE(waitUntil([&] { return !isShown(*box); }, 5s));
    switch (c.box) {
    case Box::RateMessage: {
        // Answered once, the window shows with the default rate, and no message follows.
        const auto window = waitForMainWindow();
        ASSERT_TRUE(window) << program().output();
        EXPECT_EQ(rate(*window), "6,55957");
        EXPECT_EQ(boxesShown(), 0);
        break;
    }
    case Box::Help: {
        const auto window = mainWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(euros(*window), "0,00");  // the window takes keys again
        break;
    }
    case Box::ErrorBox:
        EXPECT_TRUE(waitForMainWindowGone());  // the close goes on: the window hides
        EXPECT_TRUE(program().running());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WhileABoxIsOpen, BoxJourney,
    ::testing::Values(BoxCase{Box::RateMessage, Ask::IconDoubleClick, "RateMessageDoubleClick"},
                      BoxCase{Box::RateMessage, Ask::StatusNotifierClick, "RateMessageClick"},
                      BoxCase{Box::Help, Ask::IconDoubleClick, "HelpDoubleClick"},
                      BoxCase{Box::Help, Ask::StatusNotifierClick, "HelpClick"},
                      BoxCase{Box::ErrorBox, Ask::ShowEntry, "ErrorBoxShowEntry"},
                      BoxCase{Box::ErrorBox, Ask::StatusNotifierClick, "ErrorBoxClick"}),
    [](const ::testing::TestParamInfo<BoxCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
