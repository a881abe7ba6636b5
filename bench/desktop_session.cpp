#include "desktop_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono;

bool waitUntil(const std::function<bool()>& ready, milliseconds timeout)
{
    const auto deadline = steady_clock::now() + timeout;
    while (steady_clock::now() < deadline) {
        if (ready())
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return ready();
}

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

bool rootHasProperty(Display* display, const char* name)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    int count = 0;
    Atom* atoms = XListProperties(display, DefaultRootWindow(display), &count);
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || atoms[i] == atom;
    if (atoms)
        XFree(atoms);
    return found;
}

}  // namespace

DesktopSession::DesktopSession(const std::string& workDir, bool withDesktop)
{
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=")
            && !entry.starts_with("QT_QPA_PLATFORM="))
            environment_.push_back(entry);
    }
    startServer(workDir);
    if (withDesktop) {
        startWindowManager(workDir);
        startTray(workDir);
    }
}

DesktopSession::~DesktopSession()
{
    tray_.stop();
    windowManager_.stop();
    if (display_)
        XCloseDisplay(display_);
    server_.stop();
}

void DesktopSession::startServer(const std::string& workDir)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // Xvfb picks a free display and writes its number once it accepts connections.
    server_ = ChildProcess({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                            "-nolisten", "tcp", "-noreset"},
                           environment_, workDir + "/xvfb.log", fds[1]);
    close(fds[1]);
    std::string number;
    const auto deadline = steady_clock::now() + 10s;
    while (number.find('\n') == std::string::npos && steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buffer[16];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos)
        throw std::runtime_error("Xvfb did not start (see " + workDir + "/xvfb.log)");
    const std::string name = ":" + number.substr(0, number.find('\n'));
    display_ = XOpenDisplay(name.c_str());
    if (!display_)
        throw std::runtime_error("cannot open X display " + name);
    XSetErrorHandler(reportXError);
    environment_.push_back("DISPLAY=" + name);
}

void DesktopSession::startWindowManager(const std::string& workDir)
{
    const std::string menu = workDir + "/openbox-menu.xml";
    const std::string config = workDir + "/openbox-rc.xml";
    std::ofstream(menu) << "<openbox_menu xmlns=\"http://openbox.org/3.4/menu\"/>\n";
    std::ofstream(config) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                             "  <focus><focusNew>yes</focusNew></focus>\n"
                             "  <desktops><number>1</number></desktops>\n"
                             "  <menu><file>" + menu + "</file></menu>\n"
                             "</openbox_config>\n";
    windowManager_ = ChildProcess({"openbox", "--sm-disable", "--config-file", config}, environment_,
                                  workDir + "/openbox.log");
    if (!waitUntil([this] { return rootHasProperty(display_, "_NET_SUPPORTING_WM_CHECK"); }, 10s))
        throw std::runtime_error("openbox did not start (see " + workDir + "/openbox.log)");
}

void DesktopSession::startTray(const std::string& workDir)
{
    tray_ = ChildProcess({"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width",
                          "100", "--height", "24", "--SetDockType", "true", "--transparent", "false"},
                         environment_, workDir + "/trayer.log");
    const Atom selection = XInternAtom(display_, "_NET_SYSTEM_TRAY_S0", False);
    if (!waitUntil([&] { return XGetSelectionOwner(display_, selection) != None; }, 10s))
        throw std::runtime_error("trayer did not start (see " + workDir + "/trayer.log)");
}
