/*
 * Drives the windows of an X session as a user would, and reads their state back. Queries go
 * through x_query's functions or through xwininfo and xprop, while input goes through xdotool. As
 * the window manager and the programs act in their own time, many methods come in pairs: one looks
 * once, the other repeats the look until it holds or a timeout passes, and tells what it saw
 * instead. Clicks share the time of the last one, which keeps a menu's press from joining an
 * earlier click into a double click.
 */
#include "tests/e2e/desktop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/x_query.h"

namespace e2e {
namespace {

// The number after the first occurrence of `label`: atoi() skips the blanks before it and stops at
// the first character that is no digit, so "Width: 640" gives 640. The search minds case, so
// "Width:" does not match "Border width:".
int field(const std::string& text, const std::string& label)
{
    const auto at = text.find(label);
    if (at == std::string::npos)
        throw std::runtime_error("no '" + label + "' in: " + text);
    return std::atoi(text.c_str() + at + label.size());
}

std::string join(const std::vector<std::string>& args)
{
    std::string text;
    for (const auto& a : args)
        text += (text.empty() ? "" : " ") + a;
    return text;
}

// Gives "none" for an empty list, so that a message never ends in nothing.
std::string describeAll(const Desktop& desktop, const std::vector<WindowId>& windows)
{
    std::string text;
    for (const WindowId window : windows)
        text += (text.empty() ? "" : "; ") + desktop.describe(window);
    return text.empty() ? "none" : text;
}

}  // namespace

CommandResult Desktop::xdotool(std::vector<std::string> args) const
{
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), std::make_move_iterator(args.begin()),
                   std::make_move_iterator(args.end()));
    // Every xdotool run gets the same 5 s, so a chain of commands with sleeps, as click() and
    // drag() build, has to fit in them.
    return session_.run(command, 5s);
}

void Desktop::xdotoolOrThrow(std::vector<std::string> args) const
{
    // xdotool() takes its arguments by value and moves from its own copy, so `args` is still whole
    // for the message.
    if (!xdotool(args).ok())
        throw std::runtime_error("xdotool failed: " + join(args));
}

std::vector<WindowId> Desktop::findWindows(const std::string& titleRegex) const
{
    return viewableWindowsNamed(session_.display(), titleRegex);
}

std::optional<WindowId> Desktop::waitForWindow(const std::string& titleRegex,
                                               std::chrono::milliseconds timeout) const
{
    // The condition stores each search here, so the window returned is the one that ended the
    // wait; a second search could find another or none.
    std::vector<WindowId> found;
    waitUntilOrTell(
        "a window titled " + titleRegex, [&] { return !(found = findWindows(titleRegex)).empty(); },
        [] { return "none"; }, timeout);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

bool Desktop::waitForNoWindow(const std::string& titleRegex,
                              std::chrono::milliseconds timeout) const
{
    return waitUntilOrTell(
        "no window titled " + titleRegex, [&] { return findWindows(titleRegex).empty(); },
        [&] { return describeWindows(titleRegex); }, timeout);
}

std::vector<WindowId> Desktop::windowsOf(pid_t pid) const
{
    return windowsOfProcess(session_.display(), pid, true);
}

// xwininfo, because xdotool getwindowgeometry counts the frame's offset twice for managed windows.
Geometry Desktop::geometry(WindowId window) const
{
    const auto result = session_.run({"xwininfo", "-id", std::to_string(window)});
    if (!result.ok())
        throw std::runtime_error("no geometry for window " + std::to_string(window));
    return {field(result.out, "Absolute upper-left X:"),
            field(result.out, "Absolute upper-left Y:"), field(result.out, "Width:"),
            field(result.out, "Height:")};
}

std::string Desktop::title(WindowId window) const
{
    return windowTitle(session_.display(), window);
}

std::optional<WindowId> Desktop::activeWindow() const
{
    // Qualified because the member of the same name hides the free function; the other calls with
    // e2e:: are so for the same reason. 0 means that no window is active.
    const WindowId active = e2e::activeWindow(session_.display());
    if (active == 0)
        return std::nullopt;
    return active;
}

// The window manager names the active window as it gives it the focus; under load the name can
// still be that of a window it is about to take the focus from, so both must agree.
bool Desktop::isActive(WindowId window) const
{
    // Without an active window the optional is empty and compares unequal to any window.
    return activeWindow() == window && hasInputFocus(session_.display(), window);
}

bool Desktop::waitForActive(WindowId window, std::chrono::milliseconds timeout) const
{
    return waitUntilOrTell(
        "window " + std::to_string(window) + " active", [&] { return isActive(window); },
        [&] { return describeFocus(); }, timeout);
}

// xdotool's own --sync waits without a bound, so the wait is ours.
bool Desktop::activate(WindowId window, std::chrono::milliseconds timeout) const
{
    // A window that is already active is left alone, which spares the request and the wait.
    if (isActive(window))
        return true;
    if (!xdotool({"windowactivate", std::to_string(window)}).ok())
        return false;
    return waitForActive(window, timeout);
}

bool Desktop::isViewable(WindowId window) const
{
    return e2e::isViewable(session_.display(), window);
}

std::optional<WmState> Desktop::wmState(WindowId window) const
{
    const auto state = e2e::wmState(session_.display(), window);
    // A window without the property has no state, which is unequal to each state waited for.
    if (!state)
        return std::nullopt;
    return static_cast<WmState>(*state);
}

bool Desktop::waitForWmState(WindowId window, WmState state,
                             std::chrono::milliseconds timeout) const
{
    return waitUntilOrTell(
        "window " + std::to_string(window) + " in WM_STATE " + std::to_string(int(state)),
        [&] { return wmState(window) == state; },
        [&] {
            const auto now = wmState(window);
            return now ? "WM_STATE " + std::to_string(int(*now)) : std::string("no WM_STATE");
        },
        timeout);
}

std::vector<std::string> Desktop::netWmState(WindowId window) const
{
    return e2e::netWmState(session_.display(), window);
}

void Desktop::requestClose(WindowId window) const
{
    e2e::requestClose(session_.display(), window);
}

// The window manager marks the window iconic first and hands the focus on a moment later.
bool Desktop::minimise(WindowId window, std::chrono::milliseconds timeout) const
{
    // Unlike activate(), this uses xdotool's own --sync, within the 5 s that xdotool() gives the
    // run.
    if (!xdotool({"windowminimize", "--sync", std::to_string(window)}).ok())
        return false;
    // Both conditions are needed: a caller who went on at the iconic state alone could still find
    // the window active.
    return waitUntilOrTell(
        "window " + std::to_string(window) + " iconic and no longer active",
        [&] { return wmState(window) == WmState::Iconic && activeWindow() != window; },
        [&] {
            const auto now = wmState(window);
            return (now ? "WM_STATE " + std::to_string(int(*now)) : std::string("no WM_STATE"))
                   + ", " + describeFocus();
        },
        timeout);
}

Point Desktop::screenSize() const
{
    const auto [width, height] = e2e::screenSize(session_.display());
    return {width, height};
}

void Desktop::closeByAltF4(WindowId window) const
{
    sendKeys(window, {"alt+F4"});
}

void Desktop::closeWindow(WindowId window) const
{
    closeByAltF4(window);
    // Losing the focus counts as heeded as well, since the window may answer by opening another
    // one over itself. Only a window still viewable and active after 2 s is asked again, through
    // the window manager.
    if (waitUntil([&] { return !isViewable(window) || !isActive(window); }, 2s))
        return;
    std::fprintf(stderr, "Alt+F4 went unheeded; closing window %lu through the window manager\n",
                 static_cast<unsigned long>(window));
    requestClose(window);
}

FrameExtents Desktop::frameExtents(WindowId window) const
{
    const auto frame = session_.run({"xprop", "-id", std::to_string(window), "_NET_FRAME_EXTENTS"});
    FrameExtents e;
    // xprop prints the property as "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 1", in the order
    // left, right, top, bottom. For a window without it there is no "=", and fewer than four
    // numbers are refused too.
    const auto at = frame.out.find('=');
    if (at == std::string::npos
        || std::sscanf(frame.out.c_str() + at + 1, "%d, %d, %d, %d", &e.left, &e.right, &e.top,
                       &e.bottom)
               != 4) {
        throw std::runtime_error("window " + std::to_string(window) + " has no frame");
    }
    return e;
}

// The title bar ends with the close box (title layout "NLC"), a square as high as the bar's inside.
Point Desktop::closeBox(WindowId window) const
{
    // The geometry is that of the client area, so the title bar lies above g.y. With x 100, y 50,
    // width 300, a right border of 4 and a top of 20, the point is 100 + 300 + 4 - 10 = 394 across
    // and 50 - 10 = 40 down.
    const Geometry g = geometry(window);
    const FrameExtents frame = frameExtents(window);
    return {g.x + g.width + frame.right - frame.top / 2, g.y - frame.top / 2};
}

void Desktop::sendKeys(WindowId window, const std::vector<std::string>& keys) const
{
    // The keys go to whichever window has the focus, so they are not sent at all if this one
    // cannot get it.
    if (!activate(window))
        throw std::runtime_error("window " + std::to_string(window) + " cannot be activated");
    pressKeys(keys);
}

void Desktop::pressKeys(const std::vector<std::string>& keys) const
{
    // Modifiers held down are released for the time of the keys, or they would turn a plain key
    // into a shortcut. The delay is in milliseconds.
    std::vector<std::string> args = {"key", "--clearmodifiers", "--delay", "30"};
    args.insert(args.end(), keys.begin(), keys.end());
    xdotoolOrThrow(args);
}

void Desktop::typeText(const std::string& text) const
{
    // Goes to the window that has the focus; unlike sendKeys(), this activates none.
    xdotoolOrThrow({"type", "--clearmodifiers", "--delay", "30", text});
}

Point Desktop::pointer() const
{
    // With --shell the answer comes as lines such as "X=512" and "Y=300"; lines with other keys
    // are passed over.
    const CommandResult result = xdotool({"getmouselocation", "--shell"});
    Point at;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("X=", 0) == 0)
            at.x = std::stoi(line.substr(2));
        else if (line.rfind("Y=", 0) == 0)
            at.y = std::stoi(line.substr(2));
    }
    if (!result.ok())
        throw std::runtime_error("xdotool could not tell where the pointer is: " + result.out);
    return at;
}

void Desktop::click(Point at, int button, int count) const
{
    // A hand's pointer glides to where it clicks, in several motions: Qt's menus (6.8) let a click
    // through only once the pointer has moved over them since they opened.
    const Point from = pointer();
    // Multiplying before dividing keeps short ways moving: over 5 pixels the offsets are 0, 1, 1,
    // 2, 3, 3, 4, 5, where 5 / 8 taken first would give 0 each time. The last step lands exactly
    // on the target. The sleeps add about 80 ms to a click.
    constexpr int steps = 8;
    std::vector<std::string> args;
    for (int i = 1; i <= steps; ++i) {
        const int x = from.x + (at.x - from.x) * i / steps;
        const int y = from.y + (at.y - from.y) * i / steps;
        args.insert(args.end(),
                    {"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.01"});
    }
    args.insert(args.end(), {"click", "--repeat", std::to_string(count), "--delay", "80",
                             std::to_string(button)});
    xdotoolOrThrow(args);
    // openMenuWithin() waits from this moment. It is set after xdotool has ended, so the pause is
    // counted from the end of the click.
    lastClick_ = std::chrono::steady_clock::now();
}

void Desktop::drag(Point from, Point to, int steps) const
{
    // The whole drag is one xdotool run, so the button is pressed and released in the same chain.
    // Each step sleeps 20 ms: 50 steps take a second, and 250 would use up the 5 s of the run.
    // With no steps the button is released where it was pressed.
    std::vector<std::string> args = {"mousemove", std::to_string(from.x), std::to_string(from.y),
                                     "mousedown", "1"};
    for (int i = 1; i <= steps; ++i) {
        const int x = from.x + (to.x - from.x) * i / steps;
        const int y = from.y + (to.y - from.y) * i / steps;
        args.insert(args.end(),
                    {"sleep", "0.02", "mousemove", std::to_string(x), std::to_string(y)});
    }
    args.insert(args.end(), {"sleep", "0.02", "mouseup", "1"});
    xdotoolOrThrow(args);
}

std::optional<std::string> Desktop::clipboard() const
{
    const auto result =
        session_.run({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"}, 2s);
    // nullopt says that xclip got no text, as when nobody owns the clipboard; an empty string is a
    // text that was read.
    if (!result.ok())
        return std::nullopt;
    return result.out;
}

void Desktop::setClipboard(const std::string& text)
{
    // Taken before xclip starts, so that the wait below can tell the new owner from an earlier
    // one, which may be the xclip of a previous call.
    const WindowId before = selectionOwner(session_.display(), "CLIPBOARD");
    SpawnOptions options;
    options.env = session_.environment();
    options.input = text;
    // Under X the owner of a selection hands out its content on request, so the text lasts only as
    // long as this process. -quiet keeps xclip in the foreground, where it stays our child.
    ChildProcess owner({"xclip", "-i", "-quiet", "-selection", "clipboard", "-t", "UTF8_STRING"},
                       options);
    const bool owned = waitUntil(
        [&] {
            const WindowId now = selectionOwner(session_.display(), "CLIPBOARD");
            return now != 0 && now != before;
        },
        5s);
    if (!owned)
        throw std::runtime_error("xclip did not take the clipboard within 5 s");
    // Keeps the new xclip running beyond this call. The previous one is replaced only now, once
    // the clipboard has changed hands.
    clipboardOwner_ = std::move(owner);
}

std::optional<WindowId> Desktop::openMenu(Point at, pid_t owner, int button,
                                          std::chrono::milliseconds timeout) const
{
    return openMenuWithin(at, owner, button, timeout, 1);
}

std::optional<WindowId> Desktop::openMenuPressingAgain(Point at, pid_t owner, int button,
                                                       std::chrono::milliseconds timeout) const
{
    return openMenuWithin(at, owner, button, timeout, 2);
}

std::optional<WindowId> Desktop::openMenuWithin(Point at, pid_t owner, int button,
                                                std::chrono::milliseconds timeout,
                                                int presses) const
{
    // The owner's windows are listed before the first press, as the menu is recognised by being
    // new. The keyboard watch also starts ahead of the press, since the grab may follow it at
    // once.
    const auto before = windowsOf(owner);
    KeyboardGrabWatch keyboard(session_.display());
    std::optional<WindowId> menu;
    const auto menuMapped = [&](std::chrono::milliseconds wait) {
        return waitUntil(
            [&] {
                for (const WindowId window : windowsOf(owner)) {
                    if (std::find(before.begin(), before.end(), window) == before.end())
                        menu = window;
                }
                return menu.has_value();
            },
            wait);
    };
    // The timeout is shared among the presses: 5000 ms and two presses give 2500 ms each. A menu
    // found ends the loop, so a second press cannot close it again.
    for (int press = 1; press <= presses && !menu; ++press) {
        if (press > 1) {
            std::fprintf(stderr, "no menu after press %d on process %d's icon: pressing again\n",
                         press - 1, int(owner));
        }
        // The toolkit's double-click time is 400 ms unless the desktop says otherwise.
        std::this_thread::sleep_until(lastClick_ + 500ms);
        click(at, button);
        menuMapped(timeout / presses);
    }
    if (!menu) {
        std::fprintf(stderr, "no menu: process %d mapped no new window\n", int(owner));
        return std::nullopt;
    }
    // A new window alone is no proof of a menu, since a tooltip maps one too; a menu takes the
    // keyboard. This wait has the full timeout again, beyond the time spent on the presses.
    if (!keyboard.waitForGrab(timeout)) {
        std::fprintf(stderr, "no menu: window %lu of process %d took no keyboard grab\n",
                     static_cast<unsigned long>(*menu), int(owner));
        return std::nullopt;
    }
    return menu;
}

std::optional<WindowId> Desktop::findTrayIcon(pid_t pid) const
{
    // Without a tray no icon can be embedded, and the search below needs the tray's window to
    // start from.
    if (session_.trayWindow() == 0)
        return std::nullopt;
    const auto embedded = windowsOfProcess(session_.display(), pid, false, session_.trayWindow());
    if (embedded.empty())
        return std::nullopt;
    return embedded.front();
}

std::optional<WindowId> Desktop::waitForTrayIcon(pid_t pid, std::chrono::milliseconds timeout) const
{
    // Holds the last look, so it is still empty when the wait runs out and the caller gets
    // nullopt.
    std::optional<WindowId> icon;
    waitUntilOrTell(
        "the icon of process " + std::to_string(pid) + " in the tray",
        [&] { return (icon = findTrayIcon(pid)).has_value(); },
        [&] { return "none; the process's windows: " + describeProcessWindows(pid); }, timeout);
    return icon;
}

bool Desktop::screenshot(const std::filesystem::path& file) const
{
    // Captures the root window, so the whole screen with all that is on it, and gets 15 s where
    // xdotool has 5.
    return session_
        .run({"import", "-window", "root", "-display", session_.display(), file.string()}, 15s)
        .ok();
}

std::string Desktop::describe(WindowId window) const
{
    std::string text = std::to_string(window) + " '" + title(window) + "' ";
    // geometry() throws for a window that has vanished, which can happen between finding and
    // describing it. Here that becomes part of the text, so a failure message is still completed.
    try {
        const Geometry g = geometry(window);
        return text + std::to_string(g.width) + "x" + std::to_string(g.height) + "+"
               + std::to_string(g.x) + "+" + std::to_string(g.y);
    } catch (const std::runtime_error&) {
        return text + "(gone)";
    }
}

std::string Desktop::describeWindows(const std::string& titleRegex) const
{
    return describeAll(*this, findWindows(titleRegex));
}

std::string Desktop::describeFocus() const
{
    // The two are told apart because isActive() wants them to agree, and a wait may fail on either
    // one.
    const auto active = activeWindow();
    const WindowId focus = inputFocus(session_.display());
    return "active window " + (active ? describe(*active) : std::string("none"))
           + ", keyboard focus on " + (focus ? std::to_string(focus) : std::string("none"));
}

std::string Desktop::describeProcessWindows(pid_t pid) const
{
    return describeAll(*this, windowsOfProcess(session_.display(), pid, false));
}

}  // namespace e2e
