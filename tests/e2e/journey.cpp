/*
 * Drives the program as a user does, with keys, clicks, the clipboard and the tray menu, and reads
 * back its windows and its settings file. A start method yields a window id that the other helpers
 * take. The main window and the message boxes share a title, so the searches tell them apart by
 * size. Most actions are followed by a wait for their effect rather than a fixed pause. Lookups
 * that find nothing return an empty value, and some also record a test failure.
 */
#include "tests/e2e/journey.h"

#include "tests/common/first_run_settings.h"
#include "tests/common/immutable_file.h"
#include "tests/e2e/wide_text.h"
#include "tests/e2e/x_query.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace {

// The client size, without the window manager's frame. Any other size under the same title counts
// as a message box, so a change of the main window's layout must be followed here.
constexpr int kMainWidth = 427;
constexpr int kMainHeight = 208;
const std::string kMarker = "(marqueur du banc)";

bool isMainSize(const Geometry& g)
{
    return g.width == kMainWidth && g.height == kMainHeight;
}

// std::getline leaves the carriage return of a CRLF line in place, which would spoil the
// comparisons with section names and values.
std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

}  // namespace

// The index goes from 0 to 4 and is not checked; 2 gives "1 001 à 10 000".
Control controls::scaleItem(int index)
{
    static const char* const items[] = {"0 à 100", "101 à 1 000", "1 001 à 10 000",
                                        "10 001 à 100 000", "100 001 à 1 000 000"};
    return {"radio button", items[index], ""};
}

std::string savedSettings(const std::vector<std::pair<std::string, std::string>>& changes)
{
    // A section header is a pair with an empty value; the loop below writes it without "=".
    std::vector<std::pair<std::string, std::string>> lines = {
        {"[Visible]", ""},
        {"Visible au demarrage", "True"},
        {"[Tarvix]", ""},
        {"Flags", "0"},
        {"ShowCmd", "1"},
        {"MinMaxPos(1024x768)", "-1,-1,-2,-21"},
        {"MinMaxPos", "-1,-1,-2,-21"},
        {"NormPos(1024x768)", "297,269,726,498"},
        {"NormPos", "297,269,726,498"},
        {"Visible", "0"}};
    // These come after the last header above, so they belong to [Tarvix] unless they bring a
    // header of their own.
    for (const auto& [key, value] : firstRunSettings::properties)
        lines.emplace_back(key, value);
    std::string text;
    for (auto& [key, value] : lines) {
        // Changes go by key alone, whatever the section. {"Flags", "1"} turns "Flags=0" into
        // "Flags=1"; a key not in the list is ignored, and the last of two changes to one key
        // wins.
        for (const auto& [changed, newValue] : changes) {
            if (changed == key)
                value = newValue;
        }
        text += key.starts_with('[') ? key + "\n" : key + "=" + value + "\n";
    }
    return text;
}

const EnvOverrides& JourneyTest::french()
{
    // LC_ALL overrides every other locale variable, so the locale of the machine running the tests
    // has no say.
    static const EnvOverrides env = {{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}};
    return env;
}

std::optional<WindowId> JourneyTest::startShown()
{
    program().start(french());
    return waitForMainWindow();
}

std::optional<WindowId> JourneyTest::startResident()
{
    program().start(french());
    return desktop().waitForTrayIcon(program().pid());
}

std::optional<WindowId> JourneyTest::mainWindow()
{
    // The anchors keep "Aide de Tarvelle" out; the size then keeps the message boxes out.
    for (const WindowId window : desktop().findWindows("^Tarvelle$")) {
        try {
            if (isMainSize(desktop().geometry(window)))
                return window;
        } catch (const std::runtime_error&) {
            // The window went away between the search and the measure.
        }
    }
    return std::nullopt;
}

std::optional<WindowId> JourneyTest::waitForMainWindow(std::chrono::milliseconds timeout)
{
    std::optional<WindowId> found;
    // The condition stores what it finds, so the window returned is the very one that ended the
    // wait.
    waitUntilOrTell(
        "the main window", [&] { return (found = mainWindow()).has_value(); },
        [&] { return "windows titled Tarvelle: " + desktop().describeWindows("Tarvelle"); },
        timeout);
    return found;
}

bool JourneyTest::waitForMainWindowGone(std::chrono::milliseconds timeout)
{
    return waitUntilOrTell(
        "the main window gone", [&] { return !mainWindow(); },
        [&] { return "still shown: " + desktop().describeWindows("^Tarvelle$"); }, timeout);
}

bool JourneyTest::isShown(WindowId window)
{
    // Without anchors the search takes in the help window too. The match is by id, so a second box
    // with the same title does not pass for the first.
    const auto windows = desktop().findWindows("Tarvelle");
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

std::optional<WindowId> JourneyTest::waitForMessageBox(std::chrono::milliseconds timeout)
{
    std::optional<WindowId> found;
    waitUntilOrTell(
        "a message box",
        [&] {
            for (const WindowId window : desktop().findWindows("^Tarvelle$")) {
                // A window that closes before it is measured is passed over, and the search goes
                // on.
                try {
                    if (!isMainSize(desktop().geometry(window))) {
                        found = window;
                        return true;
                    }
                } catch (const std::runtime_error&) {
                }
            }
            return false;
        },
        [&] { return "windows titled Tarvelle: " + desktop().describeWindows("^Tarvelle$"); },
        timeout);
    return found;
}

std::string JourneyTest::copy(WindowId window, const std::vector<std::string>& keys)
{
    // The marker has to be there before the keys are sent; set afterwards, it could overwrite the
    // copy.
    desktop().setClipboard(kMarker);
    desktop().sendKeys(window, keys);
    std::optional<std::string> text;
    waitUntilOrTell(
        "a copy from " + keys.back(),
        [&] { return (text = desktop().clipboard()) && *text != kMarker; },
        [&] { return "the clipboard holds " + text.value_or("nothing"); }, 5s);
    // A text of its own for a copy that never came, so that the caller's comparison fails with a
    // readable value.
    return text && *text != kMarker ? *text : std::string("(aucune copie)");
}

bool JourneyTest::copyBecomes(WindowId window, const std::string& copyKey,
                              const std::string& expected)
{
    // Each try is a whole copy() that presses the key again, so the key must bear repeating. One
    // try may itself wait 5 s for the clipboard.
    return waitUntil([&] { return copy(window, {copyKey}) == expected; }, 3s);
}

std::string JourneyTest::rate(WindowId window)
{
    // The click gives the edit the keyboard; without it the two shortcuts would go to another
    // control.
    click(window, controls::rateEdit);
    return copy(window, {"ctrl+a", "ctrl+c"});
}

void JourneyTest::typeRate(WindowId window, const std::string& text)
{
    click(window, controls::rateEdit);
    // With everything selected, the typed text replaces the old rate instead of being added to it.
    // typeText() names no window, so the click must come first.
    desktop().sendKeys(window, {"ctrl+a"});
    desktop().typeText(text);
}

Geometry JourneyTest::place(WindowId window, const Control& control)
{
    const auto found = controls().find(control, desktop().geometry(window), program().sessionBus());
    // The failure does not stop the test: the caller goes on with an empty geometry. A control
    // without a name, such as francsAmount, is reported by its description.
    EXPECT_TRUE(found) << "no " << control.role << " '"
                       << (control.name.empty() ? control.description : control.name) << "'";
    return found.value_or(Geometry{});
}

void JourneyTest::click(WindowId window, const Control& control,
                        const std::function<Point(const Geometry&)>& where)
{
    if (const auto found =
            controls().find(control, desktop().geometry(window), program().sessionBus()))
        desktop().click(where(*found));
    else
        ADD_FAILURE() << "no " << control.role << " '"
                      << (control.name.empty() ? control.description : control.name)
                      << "' to click";
}

std::string JourneyTest::settingsText()
{
    const std::string bytes = settingsBytes();
    return fromUtf16(bytes).value_or(bytes);
}

std::string JourneyTest::settingsBytes()
{
    return readFile(program().settingsFile());
}

std::optional<std::string> JourneyTest::setting(const std::string& section, const std::string& key)
{
    // The file is read again at each call, which lets waitForSetting() see a save as it happens.
    std::istringstream in(settingsText());
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (line.starts_with('[')) {
            // Each header switches this on or off, so the same key in another section is not
            // taken.
            inSection = line == "[" + section + "]";
        } else if (inSection && line.starts_with(key + "=")) {
            return line.substr(key.size() + 1);
        }
    }
    return std::nullopt;
}

std::vector<std::string> JourneyTest::settingKeys(const std::string& section)
{
    std::istringstream in(settingsText());
    std::vector<std::string> keys;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (line.starts_with('[')) {
            inSection = line == "[" + section + "]";
        } else if (inSection && line.find('=') != std::string::npos) {
            keys.push_back(line.substr(0, line.find('=')));
        }
    }
    return keys;
}

void JourneyTest::writeSettings(const std::string& text)
{
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is written out before a program started next reads it.
    std::ofstream(program().settingsFile(), std::ios::binary) << text;
}

bool JourneyTest::waitForSetting(const std::string& section, const std::string& key,
                                 const std::string& value, std::chrono::milliseconds timeout)
{
    return waitUntilOrTell(
        "[" + section + "] " + key + "=" + value + " in the settings file",
        [&] { return setting(section, key) == value; },
        [&] { return key + "=" + setting(section, key).value_or("(absent)"); }, timeout);
}

Geometry JourneyTest::outerGeometry(WindowId window)
{
    const Geometry g = desktop().geometry(window);
    const FrameExtents f = desktop().frameExtents(window);
    // A client at 100,120 of 427x208 with borders of 1 and a title bar of 20 gives 99,100 and
    // 429x229.
    return {g.x - f.left, g.y - f.top, g.width + f.left + f.right, g.height + f.top + f.bottom};
}

std::optional<WindowId> JourneyTest::openTrayMenu(WindowId icon, pid_t owner)
{
    return desktop().openMenu(desktop().geometry(icon).center(),
                              owner == 0 ? program().pid() : owner);
}

bool JourneyTest::chooseTrayEntry(WindowId icon, int entry, pid_t owner,
                                  const std::function<bool()>& tookEffect)
{
    // The local name hides the method program(), hence this->.
    const pid_t program = owner == 0 ? this->program().pid() : owner;
    if (tookEffect)
        return chooseMenuEntry(desktop().geometry(icon).center(), program, entry, tookEffect);
    // A window that shows but stays behind another does not count as brought forward.
    if (entry == 0) {
        return chooseMenuEntry(desktop().geometry(icon).center(), program, entry, [&] {
            const auto window = mainWindow();
            return window && desktop().isActive(*window);
        });
    }
    return chooseMenuEntry(desktop().geometry(icon).center(), program, entry,
                           [&] { return !desktop().findTrayIcon(program); });
}

bool JourneyTest::chooseMenuEntry(Point icon, pid_t menuOwner, int entry,
                                  const std::function<bool()>& tookEffect)
{
    // Without an open menu no key is pressed, as it would go to whatever window has the keyboard.
    if (!desktop().openMenuPressingAgain(icon, menuOwner))
        return false;
    // The first Down lands on entry 0, so there is one more Down than the index: entry 1 takes
    // Down, Down, Return.
    std::vector<std::string> keys(static_cast<std::size_t>(entry) + 1, "Down");
    keys.push_back("Return");
    desktop().pressKeys(keys);
    if (waitUntil(tookEffect, 5s))
        return true;
    std::fprintf(stderr, "entry %d of the menu of process %d took no effect\n", entry,
                 int(menuOwner));
    return false;
}

bool JourneyTest::closeAndAnswerTheBox(WindowId window)
{
    desktop().closeWindow(window);
    const auto box = waitForMessageBox();
    if (!box)
        return false;
    desktop().sendKeys(*box, {"Return"});
    // True says that the box went, not that the window behind it closed.
    return waitUntil([&] { return !isShown(*box); }, 5s);
}

bool JourneyTest::endAnsweringBothReports(WindowId icon)
{
    // The default effect, the icon gone, cannot serve here: the reports have to be answered first.
    // The first box is the sign that the choice was taken.
    if (!chooseTrayEntry(icon, 1, 0, [&] { return waitForMessageBox(0s).has_value(); }))
        return false;
    for (int report = 0; report < 2; ++report) {
        const auto box = waitForMessageBox();
        if (!box) {
            ADD_FAILURE() << "report " << report << " did not come";
            return false;
        }
        desktop().sendKeys(*box, {"Return"});
        // The next search must wait until this box is gone, or it would find the same one and
        // count it twice.
        if (!waitUntil([&] { return !isShown(*box); }, 5s)) {
            ADD_FAILURE() << "report " << report << " stayed after Return";
            return false;
        }
    }
    return true;
}

void JourneyTest::expectCloseOnlyOffered(WindowId box)
{
    std::vector<std::string> actions;
    // Written once the window manager manages the window, which may come after the map.
    EXPECT_TRUE(waitUntil(
        [&] {
            actions = atomNames(session().display(), box, "_NET_WM_ALLOWED_ACTIONS");
            // An empty list would let the three refusals below pass without proving anything.
            return !actions.empty();
        },
        5s));
    const auto offered = [&](const char* action) {
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    };
    EXPECT_TRUE(offered("_NET_WM_ACTION_CLOSE"));
    EXPECT_FALSE(offered("_NET_WM_ACTION_MINIMIZE"));
    EXPECT_FALSE(offered("_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_FALSE(offered("_NET_WM_ACTION_MAXIMIZE_VERT"));
}

void JourneyTest::checkHelpAndErrorBox(WindowId window,
                                       const std::function<void(WindowId box)>& check)
{
    {
        SCOPED_TRACE("help");
        desktop().sendKeys(window, {"F1"});
        const auto help = waitForHelp();
        ASSERT_TRUE(help) << program().output();
        check(*help);
        // pressKeys() goes to the window that has the keyboard, and `check` may have moved it. A
        // failed ASSERT leaves only this function, so the caller's test goes on.
        ASSERT_TRUE(desktop().activate(*help));
        desktop().pressKeys({"Escape"});
        EXPECT_TRUE(desktop().waitForNoWindow("^Aide de Tarvelle$"));
    }
    {
        SCOPED_TRACE("error box");
        // Lives to the end of the block, so the file stays locked while the box is checked and
        // answered.
        const ImmutableFile readOnly(program().settingsFile());
        // Returns from this function and marks the test as skipped; the help has been checked by
        // then.
        if (!readOnly.active())
            GTEST_SKIP() << "the file system refuses the immutable attribute";
        desktop().closeWindow(window);  // the save fails
        const auto error = waitForMessageBox();
        ASSERT_TRUE(error) << program().output();
        check(*error);
        ASSERT_TRUE(desktop().activate(*error));
        desktop().pressKeys({"Return"});
        EXPECT_TRUE(waitUntil([&] { return !isShown(*error); }, 5s));
    }
}

std::optional<WindowId> JourneyTest::waitForHelp(std::chrono::milliseconds timeout)
{
    return desktop().waitForWindow("^Aide de Tarvelle$", timeout);
}

std::optional<WindowId> JourneyTest::otherProgramWindow()
{
    // No process yet; later calls reuse the one started here until TearDown() stops it.
    if (otherProgram_.pid() <= 0) {
        SpawnOptions options;
        options.env = session().environment();
        otherProgram_ =
            ChildProcess({"xmessage", "-title", "Autre programme", "Autre programme"}, options);
    }
    return desktop().waitForWindow("^Autre programme$");
}

int JourneyTest::boxesShown()
{
    int boxes = 0;
    const auto icon = desktop().findTrayIcon(program().pid());
    for (const WindowId window : desktop().windowsOf(program().pid())) {
        const std::string title = desktop().title(window);
        // The icon is a window of the same process and may bear the program's title, so it is left
        // out by id.
        if (window == icon || (title != "Tarvelle" && title != "Aide de Tarvelle"))
            continue;
        try {
            // The main window is known by its size, as mainWindow() knows it.
            if (title == "Aide de Tarvelle" || !isMainSize(desktop().geometry(window)))
                ++boxes;
        } catch (const std::runtime_error&) {
            // The window went away between the search and the measure.
        }
    }
    return boxes;
}

bool JourneyTest::mainWindowActive()
{
    const auto main = mainWindow();
    return main && desktop().activeWindow() == main;
}

void JourneyTest::TearDown()
{
    // Ended here rather than by the session, which reports what it finds left behind.
    otherProgram_.stop();
    // The override replaces the base's teardown, which therefore has to be called here, after the
    // other program has ended.
    E2eTest::TearDown();
}

}  // namespace e2e
