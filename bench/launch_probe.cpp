/*
 * Measures one program start on an X session and gives benches their work folder and run count.
 * measureLaunch waits for map events on the session's connection, confirms each by walking the
 * window tree, then reads memory from /proc once processor use stands still. The root window must
 * be subscribed to before the program is spawned, or its mapping could be missed. Failures travel
 * as exceptions, which runInWorkFolder turns into exit status 1.
 */
#include "bench/launch_probe.h"

#include "bench/desktop_session.h"
#include "tests/e2e/process.h"

#include <poll.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono;
using e2e::ChildProcess;

constexpr int windowWidth = 427;
constexpr int windowHeight = 208;

// A viewable window of the main window's size, at the top level or inside a window manager's frame.
bool windowShown(Display* display, Window parent, int depth)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return false;
    bool found = false;
    // A window is viewable only when its ancestors are mapped too, so skipping one that is not
    // viewable loses nothing below it.
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable)
            continue;
        found = (a.width == windowWidth && a.height == windowHeight)
                || (depth > 1 && windowShown(display, children[i], depth - 1));
    }
    if (children)
        XFree(children);
    return found;
}

bool mainWindowShown(Display* display)
{
    // Depth 3 looks at the root's children, their children and one level more, which reaches a
    // window nested two levels down in a frame.
    return windowShown(display, DefaultRootWindow(display), 3);
}

// User plus system time so far, in clock ticks.
long cpuTicks(pid_t pid)
{
    const std::string text = e2e::readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name may hold spaces; the fields after it are fixed.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    // The text now starts after the pid and the name, so the first word read is field 3; fields 14
    // and 15 are utime and stime.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    throw std::runtime_error("no VmRSS for process " + std::to_string(pid));
}

// Idle: no processor time used over a quarter of a second, after a first settling moment.
void waitUntilIdle(pid_t pid)
{
    std::this_thread::sleep_for(300ms);
    const auto deadline = steady_clock::now() + 5s;
    long before = cpuTicks(pid);
    // A program still busy at the deadline is not an error: the wait just ends and memory is read
    // as it stands.
    while (steady_clock::now() < deadline) {
        std::this_thread::sleep_for(250ms);
        const long now = cpuTicks(pid);
        if (now == before)
            return;
        before = now;
    }
}

}  // namespace

LaunchFigures measureLaunch(DesktopSession& session, const std::string& program,
                            const std::string& logFile)
{
    Display* display = session.display();
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // The window of the previous start must be gone before this one is looked for.
    if (!e2e::waitUntil([display] { return !mainWindowShown(display); }, 5s, 10ms))
        throw std::runtime_error("a window of the previous start is still shown");
    // The sync brings in what the server has already sent, so that old map events are thrown away
    // here and set off no tree walk while the clock runs.
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }

    const auto start = steady_clock::now();
    e2e::SpawnOptions options;
    options.env = session.environment();
    options.logFile = logFile;
    ChildProcess child({program}, options);
    const auto deadline = start + 20s;
    bool shown = false;
    while (!shown) {
        if (steady_clock::now() > deadline || !child.running())
            throw std::runtime_error(program + " did not show its window (see " + logFile + ")");
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        // XPending comes first because Xlib may already hold events in its own queue, which poll
        // on the socket would not see. The 100 ms limit brings the loop back to the deadline and
        // exit checks.
        if (XPending(display) == 0 && poll(&p, 1, 100) <= 0)
            continue;
        bool mapped = false;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            mapped = mapped || event.type == MapNotify;
        }
        // Other windows send map events too, so the size decides; without a new mapping the tree
        // is not walked.
        shown = mapped && mainWindowShown(display);
    }
    LaunchFigures figures;
    figures.startupMs = duration<double, std::milli>(steady_clock::now() - start).count();
    waitUntilIdle(child.pid());
    figures.idleRssKiB = residentKiB(child.pid());
    if (!child.stop(5s))
        throw std::runtime_error(program + " did not end on SIGTERM");
    return figures;
}

int startsWanted(const char* variable, int fallback)
{
    const char* text = std::getenv(variable);
    // atoi gives 0 for text with no leading number, so "abc", "0" and "-2" all yield the fallback,
    // while "5" gives 5.
    const int runs = text ? std::atoi(text) : fallback;
    return runs > 0 ? runs : fallback;
}

int runInWorkFolder(const char* benchName,
                    const std::function<void(const std::filesystem::path& folder,
                                             const std::string& tarvelle)>& bench)
{
    // mkdtemp replaces the X's in place, so this string afterwards holds the folder's real name.
    std::string pattern = std::string("/tmp/tarvelle-") + benchName + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    try {
        const std::filesystem::path tarvelle = folder / "tarvelle";
        std::filesystem::copy_file(TARVELLE_BINARY, tarvelle);
        bench(folder, tarvelle.string());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s (files kept in %s)\n", benchName, error.what(),
                     folder.c_str());
        return 1;
    }
    std::filesystem::remove_all(folder);
    return 0;
}
