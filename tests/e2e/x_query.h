#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// Direct questions to an X server that no command-line tool answers, or answers too slowly to be
// polled. A window that has gone away answers like one without the property.

// The window owning the named selection (0 when none or the server cannot be reached).
unsigned long selectionOwner(const std::string& display, const std::string& selection);
// Whether the root window carries the named property.
bool rootHasProperty(const std::string& display, const std::string& property);
// _NET_ACTIVE_WINDOW of the root window: the window manager's active window (0 when none).
unsigned long activeWindow(const std::string& display);
// The window holding the keyboard focus (0 when none).
unsigned long inputFocus(const std::string& display);
// Whether the keyboard focus is on the window or inside it.
bool hasInputFocus(const std::string& display, unsigned long window);
// The state in WM_STATE: 0 withdrawn, 1 normal, 3 iconic; nullopt when the window has none.
std::optional<long> wmState(const std::string& display, unsigned long window);
// The atoms in the window's _NET_WM_STATE ("_NET_WM_STATE_HIDDEN", ...).
std::vector<std::string> netWmState(const std::string& display, unsigned long window);
// The names of the atoms a property of the window lists (_NET_WM_WINDOW_TYPE,
// _NET_WM_ALLOWED_ACTIONS, ...); empty when it has none.
std::vector<std::string> atomNames(const std::string& display, unsigned long window,
                                   const std::string& property);
// The 32-bit values of a property of the window (_MOTIF_WM_HINTS, WM_TRANSIENT_FOR, ...), as the
// window manager reads them; empty when it has none.
std::vector<unsigned long> cardinals(const std::string& display, unsigned long window,
                                     const std::string& property);
// Whether the window and all its ancestors are mapped.
bool isViewable(const std::string& display, unsigned long window);
// The title a window manager shows: _NET_WM_NAME, else WM_NAME, in UTF-8; empty when it has none.
std::string windowTitle(const std::string& display, unsigned long window);
// The viewable windows anywhere on the screen whose WM_NAME matches the extended regular
// expression, compared regardless of case: a tray icon's is empty, though its _NET_WM_NAME is the
// program's name. A window that goes away during the search is left out; the others
// are all found (the search tools stop at the first such window and find nothing).
std::vector<unsigned long> viewableWindowsNamed(const std::string& display,
                                                const std::string& titleRegex);
// The windows that process `pid` made (_NET_WM_PID), anywhere below `top` (the root when 0), the
// viewable ones only when asked; windows going away meanwhile are left out as above.
std::vector<unsigned long> windowsOfProcess(const std::string& display, long pid, bool onlyViewable,
                                            unsigned long top = 0);
// Asks the window manager to close the window (_NET_CLOSE_WINDOW), as a taskbar's Close does.
void requestClose(const std::string& display, unsigned long window);
// Asks the window manager to maximise the window both ways (_NET_WM_STATE), as a pager or a key
// binding does.
void requestMaximise(const std::string& display, unsigned long window);
// Width and height of the default screen (0, 0 when the server cannot be reached).
std::pair<int, int> screenSize(const std::string& display);

// Sees another client take the keyboard, as a popup menu does once it is mapped: keys sent before
// that go to the window that had the focus. Made before whatever opens the menu, it watches the
// window holding the focus for the focus leaving it because of a grab. Looking never takes the
// keyboard itself, so it cannot get in the way of the grab it waits for.
class KeyboardGrabWatch {
public:
    explicit KeyboardGrabWatch(const std::string& display);
    ~KeyboardGrabWatch();
    KeyboardGrabWatch(const KeyboardGrabWatch&) = delete;
    KeyboardGrabWatch& operator=(const KeyboardGrabWatch&) = delete;

    // True once a grab has taken the keyboard since the watch was made.
    bool waitForGrab(std::chrono::milliseconds timeout);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace e2e
