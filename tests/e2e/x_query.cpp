/*
 * Asks an X server about its windows, properties, focus and selections, and sends requests to its
 * window manager. Each free function opens its own connection and closes it on return, so no state
 * passes between calls, and an unreachable server gives the empty, zero or false answer. Property
 * reads share one raw fetch, which is then narrowed to 32-bit values or to text. The grab watch is
 * the exception: it keeps its connection open, because the events it selects are delivered only to
 * that connection.
 */
#include "tests/e2e/x_query.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <functional>
#include <regex>
#include <thread>

namespace e2e {
namespace {

using Connection = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

// A window can go away between two questions: its errors mean "no answer", not the end of the test.
int ignoreError(Display*, XErrorEvent*)
{
    // Xlib ignores this value. Returning at all is what matters, since the default handler ends
    // the process; the failed call then reports through its own result.
    return 0;
}

Connection connect(const std::string& display)
{
    // The handler is global to the process, so a static initialiser sets it once, before the first
    // connection is opened. The comma expression only gives that initialiser a value.
    static const bool handlerSet = (XSetErrorHandler(ignoreError), true);
    (void)handlerSet;
    // Null when the server cannot be reached, so callers test the result before using it;
    // unique_ptr does not call the deleter on null.
    return {XOpenDisplay(display.c_str()), &XCloseDisplay};
}

// A property as the server holds it: its type, its item size in bits and its items' bytes (Xlib
// hands 32-bit items as longs). No type when absent.
struct RawProperty {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    std::unique_ptr<unsigned char, decltype(&XFree)> data{nullptr, &XFree};
};

RawProperty rawProperty(Display* x, Window window, const char* name, long maxItems)
{
    RawProperty property;
    // True means look up only: a name that no client has interned gives None, and then no window
    // can carry such a property.
    const Atom atom = XInternAtom(x, name, True);
    if (atom == None)
        return property;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, whatever the item size: 64 allows 64 longs, while
    // 1024 allows 4096 bytes of text. A longer value is cut there. For an absent property the call
    // still succeeds, with type None and no data.
    if (XGetWindowProperty(x, window, atom, 0, maxItems, False, AnyPropertyType, &property.type,
                           &property.format, &property.count, &after, &data)
        != Success) {
        // A fresh value, so that nothing half filled in by the failed call gets out.
        return {};
    }
    property.data.reset(data);
    return property;
}

// The values of a 32-bit property (windows, atoms, cardinals), empty when absent.
std::vector<unsigned long> property(Display* x, Window window, const char* name)
{
    const RawProperty raw = rawProperty(x, window, name, 64);
    // The format is checked before the cast below, because only 32-bit items are stored as longs;
    // 8-bit data read that way would run past its end.
    if (!raw.data || raw.format != 32)
        return {};
    const auto* longs = reinterpret_cast<const unsigned long*>(raw.data.get());
    return {longs, longs + raw.count};
}

// The bytes of an 8-bit property and its type; empty when absent.
std::pair<std::string, Atom> textProperty(Display* x, Window window, const char* name)
{
    const RawProperty raw = rawProperty(x, window, name, 1024);
    if (!raw.data || raw.format != 8)
        return {{}, raw.type};
    return {std::string(reinterpret_cast<const char*>(raw.data.get()), raw.count), raw.type};
}

std::string latin1ToUtf8(const std::string& latin1)
{
    std::string text;
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            // Two bytes are enough, as Latin-1 ends at 0xFF: E9 becomes C3 A9.
            text += static_cast<char>(0xc0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3f));
        }
    }
    return text;
}

// WM_NAME in UTF-8.
std::string name(Display* x, Window window)
{
    auto [text, type] = textProperty(x, window, "WM_NAME");
    // Only the STRING type is defined as Latin-1; text of another type is passed on as it stands.
    return type == XA_STRING ? latin1ToUtf8(text) : text;
}

std::string title(Display* x, Window window)
{
    // Decided by the type and not by the text, so a _NET_WM_NAME that is present but empty still
    // wins over WM_NAME.
    if (auto [text, type] = textProperty(x, window, "_NET_WM_NAME"); type != None)
        return text;
    return name(x, window);
}

bool viewable(Display* x, Window window)
{
    // The status is tested first, since a window that has gone fills in no attributes.
    XWindowAttributes attributes{};
    return XGetWindowAttributes(x, window, &attributes) && attributes.map_state == IsViewable;
}

// Every window below `top`, each before its children, children from the bottom of the stack up. A
// window that went away has no children to give and answers no question, so it only drops out.
void visitBelow(Display* x, Window top, const std::function<void(Window)>& visit)
{
    Window rootReturned = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, top, &rootReturned, &parent, &children, &count))
        return;
    // Copied so that Xlib's list can be freed before the recursion, which then holds no Xlib
    // memory while visitors run. `top` itself is never passed to the visitor.
    const std::vector<Window> below(children, children + count);
    if (children)
        XFree(children);
    for (const Window child : below) {
        visit(child);
        visitBelow(x, child, visit);
    }
}

Window focusedWindow(Display* x)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x, &focus, &revert);
    // May be None or PointerRoot as well as a window, so callers have to sort those out.
    return focus;
}

constexpr long fromAUser = 2;  // the source of a pager or taskbar, as a user's request

// Sends the window manager a client message about `window`, as pagers and taskbars do;
// `data` gives the message's longs once the server is reached.
void askWindowManager(const std::string& display, unsigned long window, const char* type,
                      const std::function<std::array<long, 4>(Display*)>& data)
{
    const Connection x = connect(display);
    if (!x)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x.get(), type, False);
    event.xclient.format = 32;
    // Atoms are numbered by each server, so the values can be built only with the connection at
    // hand. The event has room for five longs; the fifth keeps the zero from its initialisation.
    const std::array<long, 4> longs = data(x.get());
    std::copy(longs.begin(), longs.end(), event.xclient.data.l);
    // Sent to the root window, where the window manager listens with the redirect mask; the window
    // meant is named inside the event.
    XSendEvent(x.get(), DefaultRootWindow(x.get()), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // Waits until the server has processed the event. The window manager may act on it later, so a
    // caller has to wait for the effect separately.
    XSync(x.get(), False);
}

}  // namespace

unsigned long selectionOwner(const std::string& display, const std::string& selection)
{
    const Connection x = connect(display);
    if (!x)
        return 0;
    const Atom atom = XInternAtom(x.get(), selection.c_str(), True);
    return atom == None ? 0 : XGetSelectionOwner(x.get(), atom);
}

bool rootHasProperty(const std::string& display, const std::string& property)
{
    const Connection x = connect(display);
    if (!x)
        return false;
    const Atom atom = XInternAtom(x.get(), property.c_str(), True);
    if (atom == None)
        return false;
    int count = 0;
    Atom* atoms = XListProperties(x.get(), DefaultRootWindow(x.get()), &count);
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || atoms[i] == atom;
    if (atoms)
        XFree(atoms);
    return found;
}

unsigned long activeWindow(const std::string& display)
{
    const Connection x = connect(display);
    if (!x)
        return 0;
    const auto active = property(x.get(), DefaultRootWindow(x.get()), "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active.front();
}

unsigned long inputFocus(const std::string& display)
{
    const Connection x = connect(display);
    if (!x)
        return 0;
    const Window focus = focusedWindow(x.get());
    // PointerRoot is a non-zero constant and no window, so it must not be returned as an id; None
    // is already 0.
    return focus == PointerRoot ? 0 : focus;
}

bool hasInputFocus(const std::string& display, unsigned long window)
{
    const Connection x = connect(display);
    if (!x)
        return false;
    // The walk starts at the focused window and climbs, so focus on a grandchild is found in three
    // comparisons. It stops before comparing the root, so asking about the root gives false.
    Window w = focusedWindow(x.get());
    const Window root = DefaultRootWindow(x.get());
    // The focus may sit on a child of the window; walk up to the root.
    while (w != None && w != PointerRoot && w != root) {
        if (w == window)
            return true;
        Window parent = None;
        Window rootReturned = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x.get(), w, &rootReturned, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        w = parent;
    }
    return false;
}

std::optional<long> wmState(const std::string& display, unsigned long window)
{
    const Connection x = connect(display);
    if (!x)
        return std::nullopt;
    const auto state = property(x.get(), window, "WM_STATE");
    if (state.empty())
        return std::nullopt;
    // WM_STATE holds the state first and an icon window after it; only the first is wanted.
    return static_cast<long>(state.front());
}

std::vector<std::string> netWmState(const std::string& display, unsigned long window)
{
    return atomNames(display, window, "_NET_WM_STATE");
}

std::vector<unsigned long> cardinals(const std::string& display, unsigned long window,
                                     const std::string& name)
{
    const Connection x = connect(display);
    if (!x)
        return {};
    return property(x.get(), window, name.c_str());
}

std::vector<std::string> atomNames(const std::string& display, unsigned long window,
                                   const std::string& name)
{
    const Connection x = connect(display);
    std::vector<std::string> names;
    if (!x)
        return names;
    for (const unsigned long atom : property(x.get(), window, name.c_str())) {
        // Null for an atom the server does not know, which is then left out of the list.
        if (char* atomName = XGetAtomName(x.get(), atom)) {
            names.emplace_back(atomName);
            XFree(atomName);
        }
    }
    return names;
}

bool isViewable(const std::string& display, unsigned long window)
{
    const Connection x = connect(display);
    return x && viewable(x.get(), window);
}

std::string windowTitle(const std::string& display, unsigned long window)
{
    const Connection x = connect(display);
    return x ? title(x.get(), window) : std::string();
}

std::vector<unsigned long> viewableWindowsNamed(const std::string& display,
                                                const std::string& titleRegex)
{
    // Compiled before connecting; an invalid pattern throws std::regex_error.
    const std::regex wanted(titleRegex, std::regex::extended | std::regex::icase);
    const Connection x = connect(display);
    std::vector<unsigned long> found;
    if (!x)
        return found;
    visitBelow(x.get(), DefaultRootWindow(x.get()), [&](Window window) {
        // Matches WM_NAME alone and not the title with its _NET_WM_NAME preference, so a window
        // named only by the latter is compared as empty.
        if (std::regex_search(name(x.get(), window), wanted) && viewable(x.get(), window))
            found.push_back(window);
    });
    return found;
}

std::vector<unsigned long> windowsOfProcess(const std::string& display, long pid, bool onlyViewable,
                                            unsigned long top)
{
    const Connection x = connect(display);
    std::vector<unsigned long> found;
    if (!x)
        return found;
    visitBelow(x.get(), top ? top : DefaultRootWindow(x.get()), [&](Window window) {
        const auto owner = property(x.get(), window, "_NET_WM_PID");
        // A window without the property is skipped, but its children are still visited. A child
        // carrying the same pid is listed beside its parent, and `top` itself is not tested.
        if (!owner.empty() && static_cast<long>(owner.front()) == pid
            && (!onlyViewable || viewable(x.get(), window))) {
            found.push_back(window);
        }
    });
    return found;
}

void requestClose(const std::string& display, unsigned long window)
{
    askWindowManager(display, window, "_NET_CLOSE_WINDOW", [](Display*) {
        // The message's order is timestamp, then source; the two longs left out are zero.
        return std::array<long, 4>{CurrentTime, fromAUser};
    });
}

void requestMaximise(const std::string& display, unsigned long window)
{
    askWindowManager(display, window, "_NET_WM_STATE", [](Display* x) {
        const auto atom = [x](const char* name) {
            return static_cast<long>(XInternAtom(x, name, False));
        };
        // One message carries both directions, so the window manager receives them as a single
        // change.
        return std::array<long, 4>{1 /* add */, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                   atom("_NET_WM_STATE_MAXIMIZED_HORZ"), fromAUser};
    });
}

std::pair<int, int> screenSize(const std::string& display)
{
    const Connection x = connect(display);
    if (!x)
        return {0, 0};
    return {DisplayWidth(x.get(), DefaultScreen(x.get())),
            DisplayHeight(x.get(), DefaultScreen(x.get()))};
}

struct KeyboardGrabWatch::State {
    Connection x{nullptr, &XCloseDisplay};
    bool grabbed = false;

    // Focus events of the window that has the focus now, and of the root for a focus on none of
    // them.
    void watchFocus()
    {
        const Window root = DefaultRootWindow(x.get());
        // Event selection belongs to this client, so it takes no events away from the window's
        // owner. Selecting again with the same mask when following the focus changes nothing.
        XSelectInput(x.get(), root, FocusChangeMask);
        const Window focus = focusedWindow(x.get());
        if (focus != None && focus != PointerRoot && focus != root)
            XSelectInput(x.get(), focus, FocusChangeMask);
        // Once this returns the server has the selections, so a grab made right after the
        // constructor is reported.
        XSync(x.get(), False);
    }
};

KeyboardGrabWatch::KeyboardGrabWatch(const std::string& display) : state_(std::make_unique<State>())
{
    // When the connection fails the state stays empty, and waiting then returns false at once
    // instead of running out the timeout.
    state_->x = connect(display);
    if (state_->x)
        state_->watchFocus();
}

// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
KeyboardGrabWatch::~KeyboardGrabWatch() = default;

bool KeyboardGrabWatch::waitForGrab(std::chrono::milliseconds timeout)
{
    if (!state_->x)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    Display* x = state_->x.get();
    // The flag is never cleared, so later calls return true straight away. A grab made between
    // construction and this call is found in the event queue.
    while (!state_->grabbed) {
        // XNextEvent blocks on an empty queue, which would defeat the timeout, hence the XPending
        // test. The queue is emptied before the deadline is looked at, so even a zero timeout sees
        // events that have already arrived.
        while (!state_->grabbed && XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type != FocusOut)
                continue;
            // The mode tells why the focus left: NotifyGrab for a keyboard grab, NotifyNormal for
            // an ordinary move to another window. Other modes, such as the end of a grab, are
            // passed over.
            if (event.xfocus.mode == NotifyGrab) {
                state_->grabbed = true;
            } else if (event.xfocus.mode == NotifyNormal) {
                state_->watchFocus();  // the focus moved on by itself: follow it
            }
        }
        if (state_->grabbed)
            break;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace e2e
