#include "tests/e2e/passing_windows.h"

#include <X11/Xlib.h>

#include <vector>

namespace e2e {

PassingWindows::PassingWindows(const std::string& display)
    : thread_([this, display] { run(display); })
{
}

PassingWindows::~PassingWindows()
{
    stop_ = true;
    thread_.join();
}

// A connection of the thread's own: Xlib connections are not shared between threads.
void PassingWindows::run(const std::string& display)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return;
    while (!stop_) {
        std::vector<Window> made;
        for (int i = 0; i < 5; ++i) {
            // Unmanaged, as popups are, so that the window manager keeps pace with them.
            XSetWindowAttributes popup{};
            popup.override_redirect = True;
            const Window w =
                XCreateWindow(x, DefaultRootWindow(x), 10 * i, 10, 40, 40, 0, CopyFromParent,
                              InputOutput, CopyFromParent, CWOverrideRedirect, &popup);
            XStoreName(x, w, "Passante");
            XMapWindow(x, w);
            made.push_back(w);
        }
        XSync(x, False);
        for (const Window w : made)
            XDestroyWindow(x, w);
        XSync(x, False);
        ++rounds_;
    }
    XCloseDisplay(x);
}

}  // namespace e2e
