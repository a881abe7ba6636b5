#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace e2e {

// The narrow no-break space the French locale groups thousands with.
inline const std::string kGroup = "\u202F";

// The main window's controls, as the program names them to assistive tools.
namespace controls {
inline const Control franc{"radio button", "Franc", ""};
// "0 à 100", "101 à 1 000", ...: the items of the scale, from the lowest.
Control scaleItem(int index);
inline const Control decimals{"spin button", "Nombre de décimales", ""};
inline const Control rateEdit{"text", "Taux", ""};
inline const Control helpButton{"push button", "Aide", ""};
inline const Control quitButton{"push button", "Quitter", ""};
inline const Control showAtStart{"check box", "Visible Démarrage", ""};
// Named by the unit beside it, which follows the currency: "Euros" or "Francs".
inline Control unitsSlider(const std::string& unit)
{
    return {"slider", unit, ""};
}
inline const Control francsAmount{"label", "", "Francs"};
}  // namespace controls

// The upper edge of an amount's coloured ground, above its digits.
inline Point aboveTheDigitsOf(const Geometry& amount)
{
    return {amount.x + 8, amount.y + 3};
}

// What a journey sees as a user of Tarvelle: its main window found by title and size, its copies
// read back from the clipboard, its settings file, its icon's menu; the program runs in French.
class JourneyTest : public E2eTest {
protected:
    bool findsControls() const override { return true; }
    static const EnvOverrides& french();

    // Starts (or starts again) the program and waits for its main window; nullopt when none shows.
    std::optional<WindowId> startShown();
    // Starts the program and waits for its icon in the tray; nullopt when none docks.
    std::optional<WindowId> startResident();

    // The visible main window: titled "Tarvelle" and of the main window's client size, so that the
    // program's message boxes, which share the title, never pass for it.
    std::optional<WindowId> mainWindow();
    std::optional<WindowId> waitForMainWindow(std::chrono::milliseconds timeout = 5s);
    bool waitForMainWindowGone(std::chrono::milliseconds timeout = 5s);
    // Whether the window is still on screen with a title of the program's.
    bool isShown(WindowId window);
    // A visible "Tarvelle" window that is not the main window: the error or message box.
    std::optional<WindowId> waitForMessageBox(std::chrono::milliseconds timeout = 5s);

    // Presses a copy key on the window and returns what the clipboard then holds; the clipboard
    // first gets a marker, so a copy of the same text as before is still seen arriving.
    std::string copy(WindowId window, const std::vector<std::string>& keys);
    std::string francs(WindowId window) { return copy(window, {"ctrl+f"}); }
    std::string euros(WindowId window) { return copy(window, {"ctrl+e"}); }
    std::string sentence(WindowId window) { return copy(window, {"ctrl+d"}); }
    // Waits until the copy key gives `expected`. A caption's key (Alt+letter, or the letter alone)
    // clicks it as the toolkit does, after a moment of pressed look, so its effect comes late.
    bool copyBecomes(WindowId window, const std::string& copyKey, const std::string& expected);
    // The rate as the edit shows it: a click into it, select all, copy.
    std::string rate(WindowId window);
    // Replaces the rate by typing, the way a user does: click, select all, type.
    void typeRate(WindowId window, const std::string& text);

    // The control's extents on the screen, found in the program's accessibility tree; the test
    // fails when the window shows no such control.
    Geometry place(WindowId window, const Control& control);
    // A click on the control: in its middle, or at the point `where` gives of its extents.
    void click(WindowId window, const Control& control,
               const std::function<Point(const Geometry&)>& where = middleOf);

    // The settings file's text, in UTF-8 when the file is in UTF-16.
    std::string settingsText();
    std::string settingsBytes();
    // The value of `key` in `section` of the settings file; nullopt when absent.
    std::optional<std::string> setting(const std::string& section, const std::string& key);
    // The keys of a section, in file order.
    std::vector<std::string> settingKeys(const std::string& section);
    void writeSettings(const std::string& text);
    // Waits until the settings file holds `text` for the key (after a close saved it).
    bool waitForSetting(const std::string& section, const std::string& key,
                        const std::string& value, std::chrono::milliseconds timeout = 5s);

    // The window with the window manager's frame around it (title bar and borders).
    Geometry outerGeometry(WindowId window);

    // Opens the icon's menu with one press of the right button: the test of that press. The menu's
    // window once it shows. The icon is the program's, or that of the process `owner` when one is
    // given.
    std::optional<WindowId> openTrayMenu(WindowId icon, pid_t owner = 0);
    // Opens the menu (pressing again when a loaded tray let the first press pass), picks its entry
    // by keyboard, 0 "&Voir Tarvelle" or 1 "&Fermer", and waits for the choice to take effect: by
    // default the main window shown and active for the first, the icon gone from the tray for the
    // second; `tookEffect` replaces that. True only once the effect is there.
    bool chooseTrayEntry(WindowId icon, int entry, pid_t owner = 0,
                         const std::function<bool()>& tookEffect = {});
    // The same with an icon a panel draws at `icon` and whose menu process `menuOwner` maps; true
    // only once `tookEffect` holds.
    bool chooseMenuEntry(Point icon, pid_t menuOwner, int entry,
                         const std::function<bool()>& tookEffect);

    // Closes the window and answers the error box with Return; true when one came and went.
    bool closeAndAnswerTheBox(WindowId window);
    // "&Fermer" with a settings file that cannot be written: the save is tried at the close and
    // once more as the window goes, so two reports come, each answered with Return. True once both
    // came and went.
    bool endAnsweringBothReports(WindowId icon);

    // What the window manager offers for the box, as its allowed actions say once it manages it:
    // closing, and neither minimising nor maximising.
    void expectCloseOnlyOffered(WindowId box);
    // Opens the help over the shown window, then the error box of a close whose save fails (the
    // settings file made immutable), gives each to `check` and closes it with its key. Skips the
    // error box where the file system refuses the immutable attribute.
    void checkHelpAndErrorBox(WindowId window, const std::function<void(WindowId box)>& check);

    // The window titled "Aide de Tarvelle", if it shows.
    std::optional<WindowId> waitForHelp(std::chrono::milliseconds timeout = 5s);

    // The window of another program (xmessage, "Autre programme"), started at the first call: the
    // one that has the keyboard before the program is asked to come forward.
    std::optional<WindowId> otherProgramWindow();
    // The program's boxes on screen: its windows titled "Tarvelle" or "Aide de Tarvelle" other than
    // the main window (known by its size) and its icon.
    int boxesShown();
    // Whether the main window is shown and the window manager's active window.
    bool mainWindowActive();

    void TearDown() override;

private:
    ChildProcess otherProgram_;
};

// A settings file as a first run leaves it at its first close, with some values replaced:
// {{"RxSlider1_Value", "95"}, {"Visible au demarrage", "False"}}.
std::string savedSettings(const std::vector<std::pair<std::string, std::string>>& changes = {});

}  // namespace e2e
