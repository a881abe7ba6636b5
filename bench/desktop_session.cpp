#include "bench/desktop_session.h"

#include <cstdio>
#include <stdexcept>

namespace {

// Windows of an ending program vanish while the tree is walked: such a window is simply not shown.
// Any other error is reported and the run goes on, so that the session is still torn down.
int reportXError(Display*, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        return 0;
    char text[128];
    XGetErrorText(error->display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "bench_startup: X error: %s\n", text);
    return 0;
}

}  // namespace

DesktopSession::DesktopSession(bool withDesktop)
    : session_(withDesktop ? e2e::SessionSetup::WindowManagerAndTray
                           : e2e::SessionSetup::ServerOnly),
      environment_(session_.environment()),
      display_(XOpenDisplay(session_.display().c_str()))
{
    if (!display_)
        throw std::runtime_error("cannot open X display " + session_.display());
    XSetErrorHandler(reportXError);
}

DesktopSession::~DesktopSession()
{
    XCloseDisplay(display_);
}
