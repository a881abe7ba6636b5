#pragma once
#include "child_process.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

// A private X server for the measurements, optionally with a window manager and a notification
// area; everything it started is stopped when it goes out of scope.
class DesktopSession {
public:
    DesktopSession(const std::string& workDir, bool withDesktop);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    Display* display() const { return display_; }
    // The measuring tool's own environment with DISPLAY pointing at this server and no
    // platform choice of its own, so both programs pick the toolkit's default the same way.
    const std::vector<std::string>& environment() const { return environment_; }

private:
    void startServer(const std::string& workDir);
    void startWindowManager(const std::string& workDir);
    void startTray(const std::string& workDir);

    ChildProcess server_;
    ChildProcess windowManager_;
    ChildProcess tray_;
    Display* display_ = nullptr;
    std::vector<std::string> environment_;
};
