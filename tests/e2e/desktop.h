#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/x_session.h"

namespace e2e {

struct Point {
    int x = 0;
    int y = 0;
};

// The width of the window manager's frame on each side of a window's client area.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;  // the title bar with the border above it
    int bottom = 0;
};

// WM_STATE, as the window manager keeps it for a window it manages.
enum class WmState { Withdrawn = 0, Normal = 1, Iconic = 3 };

struct Geometry {
    int x = 0;  // client area, screen coordinates
    int y = 0;
    int width = 0;
    int height = 0;
    Point center() const { return {x + width / 2, y + height / 2}; }
};

// What a user does on the session's desktop. Keys and mouse go through XTEST, as real input does;
// keys for a window are sent once the window manager has made it the active one and it holds the
// keyboard focus. Waits poll every 25 ms and wait for a state, never for a time. A tool failing
// where it must not throws std::runtime_error.
class Desktop {
public:
    explicit Desktop(const XSession& session) : session_(session) {}

    // Visible windows whose WM_NAME matches the extended regular expression (case aside): the
    // program's windows, not its tray icon, which has none.
    std::vector<WindowId> findWindows(const std::string& titleRegex) const;
    std::optional<WindowId> waitForWindow(const std::string& titleRegex,
                                          std::chrono::milliseconds timeout = 5s) const;
    bool waitForNoWindow(const std::string& titleRegex,
                         std::chrono::milliseconds timeout = 5s) const;
    std::vector<WindowId> windowsOf(pid_t pid) const;  // visible ones
    Geometry geometry(WindowId window) const;
    std::string title(WindowId window) const;
    // _NET_ACTIVE_WINDOW: the window the window manager has made the active one.
    std::optional<WindowId> activeWindow() const;
    // Active per _NET_ACTIVE_WINDOW and holding the keyboard focus: keys pressed now reach it.
    bool isActive(WindowId window) const;
    bool waitForActive(WindowId window, std::chrono::milliseconds timeout = 5s) const;
    // Asks the window manager to activate the window and waits until it is.
    bool activate(WindowId window, std::chrono::milliseconds timeout = 5s) const;
    // Mapped on the screen (its frame and itself), as opposed to hidden, minimised or gone.
    bool isViewable(WindowId window) const;
    // WM_STATE; nullopt while the window manager has not set one (or the window is gone).
    std::optional<WmState> wmState(WindowId window) const;
    bool waitForWmState(WindowId window, WmState state,
                        std::chrono::milliseconds timeout = 5s) const;
    // _NET_WM_STATE: "_NET_WM_STATE_HIDDEN" for a minimised window, "_NET_WM_STATE_ABOVE", ...
    std::vector<std::string> netWmState(WindowId window) const;
    // Asks the window manager to close the window, as a taskbar's Close does: it works on a
    // minimised window too, where keys cannot reach.
    void requestClose(WindowId window) const;
    // Minimises the window as the window manager's own button does; true once it is iconic and the
    // window manager has taken the focus from it.
    bool minimise(WindowId window, std::chrono::milliseconds timeout = 5s) const;
    // The size of the session's screen.
    Point screenSize() const;
    // Alt+F4 on the window and nothing else: the window manager asks it to close
    // (WM_DELETE_WINDOW). For the tests of the key, which pass only when the key did close.
    void closeByAltF4(WindowId window) const;
    // For journeys that only need the window closed, never for a test of Alt+F4: Alt+F4, and when
    // the loaded window manager lets the key pass (the window still shown and active two seconds
    // later), the same close asked of the window manager directly, which is said on stderr. A
    // second request cannot close twice: a window a box blocks takes no close.
    void closeWindow(WindowId window) const;
    // Throws when the window manager has not framed the window.
    FrameExtents frameExtents(WindowId window) const;
    // The middle of the close box in the window manager's title bar, for a click.
    Point closeBox(WindowId window) const;

    // xdotool key names: "ctrl+f", "alt+Right", "F1", "Escape", "ctrl+shift+Right".
    void sendKeys(WindowId window, const std::vector<std::string>& keys) const;
    void pressKeys(const std::vector<std::string>& keys) const;  // to whatever has the focus
    void typeText(const std::string& text) const;

    // The pointer moves there from where it is, in steps as a hand moves it, then clicks.
    void click(Point at, int button = 1, int count = 1) const;
    // Left button down at `from`, `steps` moves to `to`, released there.
    void drag(Point from, Point to, int steps = 10) const;

    std::optional<std::string> clipboard() const;  // nullopt when nobody offers text
    void setClipboard(const std::string& text);    // served until another owner takes it

    // Clicks once at `at` and waits for a new window of process `owner` to be mapped and to take
    // the keyboard, as a popup menu does; the menu then answers keys at once. nullopt when none
    // opens: the test of the click. A press soon after the last click is a double-click to the
    // toolkit, which opens no menu: the click waits until the double-click time since the last one
    // has passed.
    std::optional<WindowId> openMenu(Point at, pid_t owner, int button = 3,
                                     std::chrono::milliseconds timeout = 5s) const;
    // For helpers that only need the menu open, never for a test of the click: as openMenu, and
    // when the loaded tray lets the press pass without a menu, one more press after the
    // double-click time, which is said on stderr. A menu cannot open twice: the second press goes
    // to the menu's own grab.
    std::optional<WindowId> openMenuPressingAgain(Point at, pid_t owner, int button = 3,
                                                  std::chrono::milliseconds timeout = 5s) const;

    // The window of process `pid` embedded in the tray, if any.
    std::optional<WindowId> findTrayIcon(pid_t pid) const;
    std::optional<WindowId> waitForTrayIcon(pid_t pid,
                                            std::chrono::milliseconds timeout = 5s) const;

    bool screenshot(const std::filesystem::path& file) const;

    // For the messages of waits that ran out: a window as "123 'title' 427x208+300+200" (or gone),
    // the windows findWindows finds, and which window is active and which has the keyboard.
    std::string describe(WindowId window) const;
    std::string describeWindows(const std::string& titleRegex) const;
    std::string describeFocus() const;
    std::string describeProcessWindows(pid_t pid) const;  // mapped or not

private:
    CommandResult xdotool(std::vector<std::string> args) const;
    Point pointer() const;  // where the pointer is on the screen
    // The menu mapped by `presses` clicks at most; see openMenu.
    std::optional<WindowId> openMenuWithin(Point at, pid_t owner, int button,
                                           std::chrono::milliseconds timeout, int presses) const;
    void xdotoolOrThrow(std::vector<std::string> args) const;

    const XSession& session_;
    ChildProcess clipboardOwner_;
    mutable std::chrono::steady_clock::time_point lastClick_{};
};

}  // namespace e2e
