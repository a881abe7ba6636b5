#pragma once
#include "tests/e2e/x_session.h"

#include <X11/Xlib.h>

// A private X session of the e2e harness for the measurements, with the measuring tool's own
// connection to it; with a desktop it has a window manager and a notification area.
class DesktopSession {
public:
    explicit DesktopSession(bool withDesktop);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    Display* display() const { return display_; }
    // The session's environment, the same for every program measured.
    const e2e::Environment& environment() const { return environment_; }

private:
    e2e::XSession session_;
    e2e::Environment environment_;
    Display* display_ = nullptr;
};
