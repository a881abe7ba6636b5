#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/process.h"
#include "tests/e2e/x_session.h"

namespace e2e {

// A window as the compositor stacks it.
struct WaylandView {
    pid_t pid = 0;
    std::string title;
    int x = 0;  // the surface's place on the output
    int y = 0;
    int stackIndex = 0;  // 0 on top, counted over every window of the desktop
};

// A headless Wayland compositor for one test (weston's headless back end, drawing with pixman), as
// a Wayland session has one: its own runtime folder (mode 0700) and a socket name of its own, so
// that tests in parallel never meet. Its debug interface is on, for the scene graph and no more.
// The destructor stops weston and removes the folder with its socket. Throws std::runtime_error
// when the compositor does not come up.
class WaylandSession {
public:
    explicit WaylandSession(const XSession& session);
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    const std::string& socketName() const { return socketName_; }
    const std::filesystem::path& runtimeDir() const { return runtimeDir_; }
    // What a client of this compositor gets on top of the X session's environment: the socket, the
    // runtime folder, Qt's choice of platform left to the program.
    EnvOverrides clientEnvironment() const;

    // The windows of the desktop (top-level windows), topmost first.
    std::vector<WaylandView> windows() const;
    // The window of process `pid` titled `title`, once the compositor shows it.
    std::optional<WaylandView> waitForWindow(pid_t pid, const std::string& title,
                                             std::chrono::milliseconds timeout = 10s) const;
    // Starts one of weston's demo clients (e.g. "weston-flower") and waits for its window, which
    // opens above the others; nullopt when none shows.
    std::optional<WaylandView> openWindowAbove(const std::string& client, const std::string& title);

private:
    std::string sceneGraph() const;

    const XSession& session_;
    std::filesystem::path runtimeDir_;
    std::string socketName_;
    ChildProcess compositor_;
    std::vector<ChildProcess> clients_;
};

}  // namespace e2e
