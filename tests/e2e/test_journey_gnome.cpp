// GNOME Shell 43 on Wayland, Debian's default desktop, with Debian's AppIndicator extension (its
// only notification area) and without; Tarvelle runs through XWayland, as it does by default. What
// is checked is what the shell shows: its windows, their stacking, its top bar and menus, pixels
// of its screenshots. The top bar and its menus get real input through the compositor; the
// program's X windows get XTEST input through XWayland, which the headless shell's own input
// device does not reach; a close is the shell's own, as its close box asks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/gnome_shell_session.h"
#include "tests/e2e/journey.h"
#include "tests/e2e/program_under_test.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Keys for the shell itself go through the compositor (an X keysym); keys for the program's X
// windows go to XWayland with xdotool, which the compositor's virtual keyboard does not reliably
// reach.
constexpr unsigned kEscape = 0xff1b;
// The program makes its accessibility tree, where the test finds its controls, as the tools that
// read it ask.
const std::pair<std::string, std::string> kTreeMade{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"};
const Control kOkButton{"push button", "OK", ""};

SpawnOptions logTo(const fs::path& file)
{
    SpawnOptions options;
    options.env = {"PATH=/usr/bin:/bin"};
    options.logFile = file;
    return options;
}

class GnomeJourney : public ::testing::Test {
protected:
    virtual bool appIndicator() const { return true; }

    void SetUp() override
    {
        shell_.emplace(appIndicator());
        fs::copy_file(ProgramUnderTest::defaultBinary(), executable());
        shell_->giveToUser(executable());
    }

    void TearDown() override
    {
        if (::testing::Test::HasFailure())
            saveArtifacts();
        other_.stop(1s);
        second_.stop(1s);
        program_.stop(1s);
        accessibilityBus_.stop(1s);
        shell_.reset();
    }

    GnomeShellSession& shell() { return *shell_; }
    fs::path folder() const { return shell_->folder() / "app"; }
    fs::path executable() const { return folder() / "tarvelle"; }
    fs::path settingsFile() const { return folder() / "tarvelle.ini"; }
    std::string output() const { return readFile(folder() / "output.log"); }

    void writeSettings(const std::string& text) { shell_->writeUserFile(settingsFile(), text); }
    std::optional<std::string> setting(const std::string& section, const std::string& key) const
    {
        std::istringstream in(readFile(settingsFile()));
        std::string line, current;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.size() > 1 && line.front() == '[')
                current = line.substr(1, line.size() - 2);
            else if (current == section && line.rfind(key + "=", 0) == 0)
                return line.substr(key.size() + 1);
        }
        return std::nullopt;
    }

    ChildProcess launch(const EnvOverrides& env = {})
    {
        EnvOverrides all = {{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}};
        all.insert(all.end(), env.begin(), env.end());
        return ChildProcess(shell_->inside({executable().string()}, all),
                            logTo(folder() / "output.log"));
    }
    void start(const EnvOverrides& env = {}) { program_ = launch(env); }
    // Started with its accessibility tree made, where the test finds its controls, on the
    // accessibility bus started for it, as the session's desktop starts one.
    void startReadable(EnvOverrides env)
    {
        accessibilityBus_ = ChildProcess(
            shell_->inside({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}),
            logTo(shell_->folder() / "at-spi-bus-launcher.log"));
        env.push_back(kTreeMade);
        start(env);
    }
    ChildProcess& program() { return program_; }

    static bool isMain(const ShellWindow& w)
    {
        return w.title == "Tarvelle" && !w.overrideRedirect && w.client.width == 427
               && w.client.height == 208;
    }
    std::optional<ShellWindow> find(const std::function<bool(const ShellWindow&)>& which) const
    {
        for (const auto& w : shell_->windows())
            if (which(w))
                return w;
        return std::nullopt;
    }
    // The main window on screen, not minimised.
    std::optional<ShellWindow> mainWindow() const
    {
        return find([](const ShellWindow& w) { return isMain(w) && !w.minimised; });
    }
    std::optional<ShellWindow> waitFor(const std::string& what,
                                       const std::function<bool(const ShellWindow&)>& which,
                                       std::chrono::milliseconds timeout = 10s) const
    {
        std::optional<ShellWindow> found;
        waitUntilOrTell(
            what, [&] { return (found = find(which)).has_value(); }, [&] { return describe(); },
            timeout, 100ms);
        return found;
    }
    std::optional<ShellWindow> waitForMainWindow(std::chrono::milliseconds timeout = 10s) const
    {
        return waitFor(
            "the main window", [](const ShellWindow& w) { return isMain(w) && !w.minimised; },
            timeout);
    }
    bool waitForMainWindowGone() const
    {
        return waitUntilOrTell(
            "the main window gone", [&] { return !mainWindow(); }, [&] { return describe(); }, 10s,
            100ms);
    }
    std::optional<ShellWindow> waitForTitled(const std::string& title) const
    {
        return waitFor("a window titled " + title, [&](const ShellWindow& w) {
            return w.title == title && !w.overrideRedirect && !isMain(w);
        });
    }
    // Popup windows of the program's own (its menu), over the desktop.
    int programMenus() const
    {
        const auto all = shell_->windows();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const ShellWindow& w) {
            return w.overrideRedirect && w.title == "Tarvelle";
        }));
    }
    // The place of a window in the stacking, 0 on top; -1 when it is not there.
    int stackIndex(const std::function<bool(const ShellWindow&)>& which) const
    {
        const auto all = shell_->windows();
        const auto it = std::find_if(all.begin(), all.end(), which);
        return it == all.end() ? -1 : static_cast<int>(it - all.begin());
    }
    std::string describe() const
    {
        std::ostringstream out;
        for (const auto& w : shell_->windows())
            out << "[" << w.title << (w.wayland ? " wayland" : " x11")
                << (w.overrideRedirect ? " popup" : "") << (w.above ? " above" : "")
                << (w.minimised ? " minimised" : "") << (w.maximised ? " maximised" : "")
                << (w.focused ? " focused" : "") << " " << w.client.width << "x" << w.client.height
                << "+" << w.client.x << "+" << w.client.y << "] ";
        const auto menu = shell_->hostMenu();
        if (!menu.empty())
            out << "host menu open";
        return out.str();
    }

    // The control of one of the program's windows, in its accessibility tree as the session's
    // assistive tools read it: its extents as the program gives them, on the screen under
    // XWayland, from the window's content under Wayland, where a client does not know its place.
    std::string places() const
    {
        return shell_
            ->run(
                {"/usr/bin/python3", shell_->accessibilityClient().string(), "places", "Tarvelle"},
                30s)
            .out;
    }
    std::optional<Point> middleOfControl(const ShellWindow& w, const Control& control) const
    {
        const auto g = findControl(places(), control, w.client);
        return g ? std::optional(g->center()) : std::nullopt;
    }
    // Under Wayland, where a client does not know its place on the screen, the middle of the
    // control within its window's content: its extents less those of its window, titled `title`.
    std::optional<Point> middleInContent(const std::string& title, const Control& control) const
    {
        const std::string all = places();
        constexpr Geometry anywhere{-100000, -100000, 200000, 200000};
        auto window = findControl(all, {"frame", title, ""}, anywhere);
        if (!window)
            window = findControl(all, {"dialog", title, ""}, anywhere);
        const auto g = window ? findControl(all, control, *window) : std::nullopt;
        if (!g)
            return std::nullopt;
        return Point{g->center().x - window->x, g->center().y - window->y};
    }

    static Point inside(const ShellWindow& w, Point client)
    {
        return {w.client.x + client.x, w.client.y + client.y};
    }
    // A click on one of the program's X windows, through XWayland: the headless shell's input
    // device reaches the shell itself (its top bar, its menus) and Wayland clients, but not
    // XWayland's clients.
    bool clickInX(Point at)
    {
        return shell_
            ->run(
                {"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"})
            .ok();
    }

    // A click on a bare spot of the main window, as a user gives it the keyboard: the shell keeps
    // a window started without a launcher's timestamp from taking it by itself.
    std::optional<ShellWindow> focusMainWindow()
    {
        const auto window = waitForMainWindow();
        if (!window || !clickInX(inside(*window, {4, 4})))
            return std::nullopt;
        return waitFor("the main window focused",
                       [](const ShellWindow& w) { return isMain(w) && w.focused; });
    }

    // The shell's close of the main window, as its close box asks it (the box itself takes no
    // XTEST click, and the shell's pointer does not reach XWayland here).
    bool requestClose()
    {
        return shell_->eval("(() => { const w = global.display.list_all_windows().find(w => "
                            "w.get_title() === 'Tarvelle' && w.get_frame_rect().width === 427); "
                            "w.delete(global.get_current_time()); return 'ok'; })()")
               == "ok";
    }
    // Closes the shown main window; true once it is gone.
    bool closeWindow() { return mainWindow() && requestClose() && waitForMainWindowGone(); }
    std::optional<Point> waitForIcon() const
    {
        std::optional<Point> at;
        waitUntilOrTell(
            "the icon in the top bar", [&] { return (at = shell_->icon()).has_value(); },
            [&] { return describe(); }, 10s, 100ms);
        return at;
    }
    // The host's menu opened by a click on the icon; its entries.
    std::vector<std::string> waitForHostMenu() const
    {
        std::vector<std::string> entries;
        waitUntilOrTell(
            "the host's menu", [&] { return !(entries = shell_->hostMenu()).empty(); },
            [&] { return describe(); }, 5s, 100ms);
        return entries;
    }

    // Another program's window, moved over the main window's left part and made the active one,
    // as a click on it does.
    std::optional<ShellWindow> otherProgramOver(const ShellWindow& main)
    {
        other_ = shell_->openOtherWindow("Autre programme");
        if (!waitForTitled("Autre programme"))
            return std::nullopt;
        shell_->eval("(() => { const w = global.display.list_all_windows().find(w => w.get_title() "
                     "=== 'Autre programme'); w.move_frame(true, "
                     + std::to_string(main.frame.x - 100) + ", " + std::to_string(main.frame.y + 60)
                     + "); w.activate(global.get_current_time()); return 'ok'; })()");
        return waitFor("the other program active", [](const ShellWindow& w) {
            return w.title == "Autre programme" && w.focused;
        });
    }
    // Whether the main window is above the other program's, in the stacking and on the screen:
    // the yellow "Euros" and "Cents" labels, at its left where the other window lies too, are in
    // the picture (yellow is a sixth of that corner of the window).
    void expectAboveTheOtherProgram(const std::string& when)
    {
        const auto main = mainWindow();
        ASSERT_TRUE(main) << when << ": " << describe();
        EXPECT_TRUE(main->above) << when << ": " << describe();
        const int mainIndex = stackIndex(isMain);
        const int otherIndex =
            stackIndex([](const ShellWindow& w) { return w.title == "Autre programme"; });
        ASSERT_GE(otherIndex, 0) << describe();
        EXPECT_LT(mainIndex, otherIndex) << when << ": " << describe();
        const fs::path picture = shell_->folder() / "screen.png";
        ASSERT_TRUE(shell_->screenshot(picture));
        const Point labels = inside(*main, {0, 130});
        EXPECT_GT(GnomeShellSession::share(picture, {labels.x, labels.y, 60, 78}, "#FFFF00"), 0.08)
            << when << ": the main window's yellow labels are covered ";
    }

    void saveArtifacts()
    {
        const fs::path dir = E2E_ARTIFACTS_DIR;
        std::error_code ignored;
        fs::create_directories(dir, ignored);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        shell_->screenshot(dir / (name + ".png"));
        std::ofstream(dir / (name + ".shell.log")) << shell_->log();
        std::ofstream(dir / (name + ".output.log")) << output();
        std::ofstream(dir / (name + ".at-spi-bus-launcher.log"))
            << readFile(shell_->folder() / "at-spi-bus-launcher.log");
    }

    ChildProcess other_;
    ChildProcess second_;
    ChildProcess accessibilityBus_;

private:
    std::optional<GnomeShellSession> shell_;
    ChildProcess program_;
};
// A whole shell for each test. Run by `make test-gnome` and left out of `make test`: the test's
// shell extension is written for GNOME Shell 43 (Debian 12), and Debian 13's takes another kind.
E2E_SUITE_RUN(GnomeJourney, {.timeout = 120s, .cost = 15, .label = "e2e-gnome"});

// Shown at start above another program's window, and kept above it after the rate message of the
// start (an unusable saved rate) and after the help window.
TEST_F(GnomeJourney, TheWindowStaysAboveAnotherProgramAfterTheRateMessageAndTheHelp)
{
    writeSettings(savedSettings({{"Edit1_Text", "abc"}}));
    startReadable({});
    const auto message = waitForTitled("Tarvelle");
    ASSERT_TRUE(message) << output();
    // Answered with its OK button: the shell gives no keyboard to a box whose main window has not
    // been shown yet, not even for a click on its title bar.
    const auto ok = middleOfControl(*message, kOkButton);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(clickInX(*ok));
    auto main = waitForMainWindow();
    ASSERT_TRUE(main) << output();
    ASSERT_TRUE(otherProgramOver(*main));
    expectAboveTheOtherProgram("after the rate message");

    const auto helpButton = middleOfControl(*mainWindow(), controls::helpButton);
    ASSERT_TRUE(helpButton);
    ASSERT_TRUE(clickInX(*helpButton));
    const auto help = waitForTitled("Aide de Tarvelle");
    ASSERT_TRUE(help);
    EXPECT_LT(stackIndex([](const ShellWindow& w) { return w.title == "Aide de Tarvelle"; }),
              stackIndex(isMain))
        << describe();
    const auto closeHelp = middleOfControl(*help, kOkButton);
    ASSERT_TRUE(closeHelp);
    ASSERT_TRUE(clickInX(*closeHelp));
    ASSERT_TRUE(waitUntil(
        [&] { return !find([](const ShellWindow& w) { return w.title == "Aide de Tarvelle"; }); },
        5s))
        << describe();
    ASSERT_TRUE(otherProgramOver(*mainWindow()));
    expectAboveTheOtherProgram("after the help");
}

// The extension's own menu opens on a click (the host draws it: no menu of the program's), a
// double-click shows the window, and so does the middle button; the host's entries work, with the
// mouse and through dbusmenu's Event.
TEST_F(GnomeJourney, TheIconAnswersEveryButtonAsTheTopBarMeansIt)
{
    start();
    ASSERT_TRUE(waitForMainWindow()) << output();
    const auto icon = waitForIcon();
    ASSERT_TRUE(icon);
    ASSERT_TRUE(closeWindow()) << describe();
    EXPECT_TRUE(program().running());

    ASSERT_TRUE(shell().click(*icon));
    EXPECT_EQ(waitForHostMenu(), (std::vector<std::string>{"Voir Tarvelle", "Fermer"}));
    EXPECT_FALSE(mainWindow()) << "a single click does not show the window";
    ASSERT_TRUE(shell().pressKeys({kEscape}));
    EXPECT_TRUE(waitUntil([&] { return shell().hostMenu().empty(); }, 5s)) << describe();

    ASSERT_TRUE(shell().click(*icon, 1, 2));
    ASSERT_TRUE(waitForMainWindow()) << "double-click\n" << output();
    ASSERT_TRUE(closeWindow());

    ASSERT_TRUE(shell().click(*icon, 2));
    EXPECT_TRUE(waitForMainWindow()) << "middle click\n" << output();
    EXPECT_EQ(programMenus(), 0) << describe();
    ASSERT_TRUE(closeWindow()) << describe();

    ASSERT_TRUE(shell().click(*icon, 3));
    ASSERT_FALSE(waitForHostMenu().empty());
    const auto entry = shell().hostMenuEntry("Voir Tarvelle");
    ASSERT_TRUE(entry);
    ASSERT_TRUE(shell().click(*entry));
    ASSERT_TRUE(waitForMainWindow()) << "Voir Tarvelle in the host's menu\n" << output();
    ASSERT_TRUE(closeWindow());

    ASSERT_TRUE(shell().menuEvent("_Voir Tarvelle"));
    EXPECT_TRUE(waitForMainWindow()) << "Voir Tarvelle through dbusmenu\n" << output();
    EXPECT_EQ(programMenus(), 0) << describe();
}

// "&Fermer" saves what the window shows and ends the program, chosen in the host's menu with the
// mouse or sent through dbusmenu.
class GnomeFermerJourney : public GnomeJourney, public ::testing::WithParamInterface<bool> {};
E2E_SUITE_RUN(GnomeFermerJourney, {.timeout = 120s, .cost = 15, .label = "e2e-gnome"});

TEST_P(GnomeFermerJourney, FermerSavesAndEnds)
{
    const bool throughTheMenu = GetParam();
    start();
    ASSERT_TRUE(focusMainWindow()) << output();
    ASSERT_TRUE(shell().run({"xdotool", "key", "End"}).ok());  // the units slider has the focus
    const auto icon = waitForIcon();
    ASSERT_TRUE(icon);
    ASSERT_TRUE(closeWindow());
    EXPECT_TRUE(waitUntil([&] { return setting("Tarvix", "RxSlider1_Value") == "100"; }, 5s));
    writeSettings(savedSettings({{"RxSlider1_Value", "7"}}));  // shown again, this is restored

    ASSERT_TRUE(shell().click(*icon, 1, 2));
    ASSERT_TRUE(focusMainWindow());
    ASSERT_TRUE(shell().run({"xdotool", "key", "End"}).ok());
    if (throughTheMenu) {
        ASSERT_TRUE(shell().click(*icon));
        ASSERT_FALSE(waitForHostMenu().empty());
        const auto entry = shell().hostMenuEntry("Fermer");
        ASSERT_TRUE(entry);
        ASSERT_TRUE(shell().click(*entry));
    } else {
        ASSERT_TRUE(shell().menuEvent("_Fermer"));
    }
    EXPECT_EQ(program().waitForExit(10s), 0) << output();
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "100");
    EXPECT_TRUE(waitUntil([&] { return !shell().icon(); }, 5s)) << "the icon left the top bar";
}

INSTANTIATE_TEST_SUITE_P(Hosts, GnomeFermerJourney, ::testing::Values(true, false),
                         [](const auto& test) {
                             return std::string(test.param ? "HostMenu" : "DbusMenuEvent");
                         });

// The extension turned off while the window is hidden: the window comes back; turned on again,
// the icon is back and closing hides again.
TEST_F(GnomeJourney, TheAreaGoingAwayBringsTheHiddenWindowBack)
{
    start();
    ASSERT_TRUE(waitForMainWindow()) << output();
    ASSERT_TRUE(waitForIcon());
    ASSERT_TRUE(closeWindow());

    ASSERT_TRUE(shell().setAppIndicator(false));
    ASSERT_TRUE(waitForMainWindow()) << output();
    EXPECT_FALSE(shell().icon());

    ASSERT_TRUE(shell().setAppIndicator(true));
    const auto icon = waitForIcon();
    ASSERT_TRUE(icon) << output();
    ASSERT_TRUE(closeWindow());
    EXPECT_TRUE(program().running());
    ASSERT_TRUE(shell().click(*icon, 1, 2));
    EXPECT_TRUE(waitForMainWindow()) << output();
}

// A second start, with the window hidden, brings it back and ends at once.
TEST_F(GnomeJourney, ASecondStartShowsTheHiddenWindow)
{
    start();
    ASSERT_TRUE(waitForMainWindow()) << output();
    ASSERT_TRUE(waitForIcon());
    ASSERT_TRUE(closeWindow());

    second_ = launch();
    EXPECT_EQ(second_.waitForExit(10s), 0) << output();
    EXPECT_TRUE(waitForMainWindow()) << output();
    EXPECT_TRUE(program().running());
}

// Under Qt's own Wayland platform (chosen by the user) the window's app id is the installed
// desktop entry's name, whatever the executable is called; without an installed entry it is the
// program's name, which the shell then shows (in its top bar, its notifications) as it stands.
class GnomeWaylandJourney : public GnomeJourney, public ::testing::WithParamInterface<bool> {};
E2E_SUITE_RUN(GnomeWaylandJourney, {.timeout = 120s, .cost = 15, .label = "e2e-gnome"});

TEST_P(GnomeWaylandJourney, TheShellKnowsTheWindowAsTarvelle)
{
    const bool installed = GetParam();
    const fs::path data = folder() / "data";
    if (installed) {
        fs::create_directories(data / "applications");
        fs::copy_file(TARVELLE_DESKTOP_ENTRY, data / "applications/tarvelle.desktop");
    }
    start({{"QT_QPA_PLATFORM", "wayland"}, {"XDG_DATA_DIRS", data.string()}});
    const auto main = waitFor("the main window on Wayland", [](const ShellWindow& w) {
        return w.title == "Tarvelle" && w.wayland;
    });
    ASSERT_TRUE(main) << output();
    EXPECT_EQ(main->appId, installed ? "tarvelle" : "Tarvelle");
    if (!installed) {
        EXPECT_EQ(main->appName, "Tarvelle");
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, GnomeWaylandJourney, ::testing::Values(false, true),
                         [](const auto& test) {
                             return std::string(test.param ? "Installed" : "NotInstalled");
                         });

// Under Qt's own Wayland platform GNOME draws no frame: the title bar is Qt's own, drawn inside the
// window, and it offers minimising and maximising whatever the window asks for. Clicked as a user
// does, neither button takes the fixed-size window out of its normal state.
class GnomeQtTitleBarJourney : public GnomeJourney {
protected:
    // Mapped: the shell knows its surface's size.
    static bool isWaylandMain(const ShellWindow& w)
    {
        return w.title == "Tarvelle" && w.wayland && w.frame.width > 0;
    }
    // The middle of a button of Qt's title bar: 18 pixels wide, 5 apart, the last 8 from the right
    // edge, the middle of the bar 15 pixels down.
    static Point titleBarButton(const ShellWindow& w, int fromTheRight)
    {
        return {w.frame.x + w.frame.width - 8 - 9 - fromTheRight * 23, w.frame.y + 15};
    }
    static constexpr int kMaximise = 1;
    static constexpr int kMinimise = 2;
    // A point of the window's content, below Qt's title bar (30 pixels high, a 3-pixel frame).
    static Point inContent(const ShellWindow& w, Point at)
    {
        return {w.client.x + 3 + at.x, w.client.y + 30 + at.y};
    }
    // The window on screen as the user sees it: its yellow "Euros" and "Cents" labels are there.
    void expectShown(const ShellWindow& w, const std::string& when)
    {
        const fs::path picture = shell().folder() / "screen.png";
        ASSERT_TRUE(shell().screenshot(picture));
        EXPECT_GT(GnomeShellSession::share(
                      picture, {w.client.x, w.client.y + w.client.height - 78, 60, 70}, "#FFFF00"),
                  0.08)
            << when << ": the window's yellow labels are not on screen";
    }
};
E2E_SUITE_RUN(GnomeQtTitleBarJourney, {.timeout = 120s, .cost = 15, .label = "e2e-gnome"});

TEST_F(GnomeQtTitleBarJourney, ItsMaximiseAndMinimiseButtonsLeaveTheWindowAsItIs)
{
    startReadable({{"QT_QPA_PLATFORM", "wayland"}});
    const auto before = waitFor("the main window on Wayland", isWaylandMain);
    ASSERT_TRUE(before) << output();
    // The pointer over the window first, as a hand brings it to the title bar.
    ASSERT_TRUE(shell().click(inContent(*before, {4, 4})));

    ASSERT_TRUE(shell().click(titleBarButton(*before, kMaximise)));
    // The shell answers at once, and so does the program: what shows a moment later stays.
    std::this_thread::sleep_for(1500ms);
    auto after = find(isWaylandMain);
    ASSERT_TRUE(after) << describe();
    EXPECT_FALSE(after->maximised) << describe();
    EXPECT_EQ(after->frame.x, before->frame.x) << describe();
    EXPECT_EQ(after->frame.y, before->frame.y) << describe();
    EXPECT_EQ(after->frame.width, before->frame.width) << describe();
    expectShown(*after, "after maximise");

    ASSERT_TRUE(shell().click(titleBarButton(*after, kMinimise)));
    std::this_thread::sleep_for(1500ms);
    const auto back = find(isWaylandMain);
    ASSERT_TRUE(back) << describe();
    EXPECT_FALSE(back->minimised) << describe();
    expectShown(*back, "after minimise");
    EXPECT_TRUE(program().running());

    // Nor do they change the help window, modal and of a fixed size too.
    const auto helpButton = middleInContent("Tarvelle", controls::helpButton);
    ASSERT_TRUE(helpButton);
    ASSERT_TRUE(shell().click(inContent(*back, *helpButton)));
    const auto isHelp = [](const ShellWindow& w) {
        return w.title == "Aide de Tarvelle" && w.wayland && w.frame.width > 0;
    };
    const auto help = waitFor("the help window", isHelp);
    ASSERT_TRUE(help) << describe();
    ASSERT_TRUE(shell().click(titleBarButton(*help, kMaximise)));
    std::this_thread::sleep_for(1500ms);
    const auto helpAfter = find(isHelp);
    ASSERT_TRUE(helpAfter) << describe();
    EXPECT_FALSE(helpAfter->maximised) << describe();
    EXPECT_EQ(helpAfter->frame.x, help->frame.x) << describe();
    EXPECT_EQ(helpAfter->frame.y, help->frame.y) << describe();
    ASSERT_TRUE(shell().click(titleBarButton(*helpAfter, kMinimise)));
    std::this_thread::sleep_for(1500ms);
    const auto helpBack = find(isHelp);
    ASSERT_TRUE(helpBack) << describe();
    EXPECT_FALSE(helpBack->minimised) << describe();
    // Still the help, whose OK button closes it.
    const auto closeHelp = middleInContent("Aide de Tarvelle", kOkButton);
    ASSERT_TRUE(closeHelp);
    ASSERT_TRUE(shell().click(inContent(*helpBack, *closeHelp)));
    EXPECT_TRUE(waitUntil([&] { return !find(isHelp); }, 5s)) << describe();
}

class GnomeWithoutAreaJourney : public GnomeJourney {
protected:
    bool appIndicator() const override { return false; }
};
E2E_SUITE_RUN(GnomeWithoutAreaJourney, {.timeout = 120s, .cost = 15, .label = "e2e-gnome"});

// Without the extension GNOME has no notification area: the window shows at start, above the
// others, and closing it ends the program after saving.
TEST_F(GnomeWithoutAreaJourney, TheWindowShowsAboveAndClosingEnds)
{
    start();
    auto main = focusMainWindow();
    ASSERT_TRUE(main) << output();
    ASSERT_TRUE(shell().run({"xdotool", "key", "End"}).ok());
    ASSERT_TRUE(otherProgramOver(*main));
    expectAboveTheOtherProgram("at start");

    ASSERT_TRUE(requestClose());
    EXPECT_EQ(program().waitForExit(10s), 0) << output();
    EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "100");
}

}  // namespace
}  // namespace e2e
