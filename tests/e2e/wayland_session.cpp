/*
 * Runs a private headless weston beside an X session and reads its window stack from weston's own
 * text dump. The constructor makes the runtime folder, starts the compositor and waits for an
 * output to appear; window queries then run weston-debug afresh, so nothing is cached between
 * calls. The folder and socket name feed the one environment that weston, weston-debug and the
 * clients share, so both are set before the first process starts. The XSession is held by
 * reference and must outlive this object.
 */
#include "tests/e2e/wayland_session.h"

#include <unistd.h>

#include <atomic>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

// Numbers the sessions of this process. With the process id it makes the socket name: process 4321
// gets tarvelle-e2e-4321-1, then tarvelle-e2e-4321-2.
std::atomic<int> sessionsMade{0};

}  // namespace

WaylandSession::WaylandSession(const XSession& session) : session_(session)
{
    // mkdtemp writes the final name over the six X's, so it needs a string of its own to change.
    std::string folder = (session.tempDir() / "wayland-XXXXXX").string();
    if (!mkdtemp(folder.data()))  // mode 0700, as the runtime folder must be
        throw std::runtime_error("no runtime folder for the Wayland compositor");
    runtimeDir_ = folder;
    socketName_ = "tarvelle-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessionsMade);

    SpawnOptions options;
    options.env = session.environment(clientEnvironment());
    options.logFile = session.tempDir() / "weston-output.log";
    compositor_ = ChildProcess({"weston", "--backend=headless-backend.so", "--use-pixman",
                                "--socket=" + socketName_, "--idle-time=0", "--debug",
                                "--log=" + (session.tempDir() / "weston.log").string()},
                               options);
    // Up once the debug interface answers on the socket.
    const bool up = waitUntil(
        [&] {
            // An exit of weston ends the wait too, so a failed start is reported at once and not
            // after ten seconds; that is why running() is asked again below.
            return !compositor_.running()
                   || (std::filesystem::exists(runtimeDir_ / socketName_)
                       && sceneGraph().find("Output 0") != std::string::npos);
        },
        10s, 100ms);
    if (!up || !compositor_.running()) {
        throw std::runtime_error("weston did not start: "
                                 + readFile(session.tempDir() / "weston.log"));
    }
}

WaylandSession::~WaylandSession()
{
    // Clients stop while their compositor still runs, and the folder goes last because the socket
    // lies in it. The error code keeps a failed removal from throwing out of the destructor.
    for (ChildProcess& client : clients_)
        client.stop();
    compositor_.stop();
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDir_, ignored);
}

EnvOverrides WaylandSession::clientEnvironment() const
{
    return {{"WAYLAND_DISPLAY", socketName_},
            {"XDG_RUNTIME_DIR", runtimeDir_.string()},
            {"QT_QPA_PLATFORM", ""}};
}

std::string WaylandSession::sceneGraph() const
{
    // One dump, after which weston closes the stream; the deadline is for a compositor stuck.
    const CommandResult result =
        runCommand({"weston-debug", "scene-graph"}, session_.environment(clientEnvironment()), 2s);
    return result.out;
}

std::vector<WaylandView> WaylandSession::windows() const
{
    // "View 0 (role xdg_toplevel, PID 42, surface ID 13, top-level window 'Tarvelle' of app,
    // 0x..):" then "position: (11, 75) -> (817, 566)"; layers and views come topmost first.
    static const std::regex viewLine(
        R"(View \d+ \(role xdg_toplevel, PID (\d+), .*top-level window '([^']*)')");
    static const std::regex positionLine(R"(position: \((-?\d+), (-?\d+)\))");
    std::vector<WaylandView> found;
    std::istringstream lines(sceneGraph());
    bool inView = false;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, viewLine)) {
            WaylandView view;
            view.pid = static_cast<pid_t>(std::stol(match[1]));
            view.title = match[2];
            // Taken before the push, so the first window found, the topmost, gets 0.
            view.stackIndex = static_cast<int>(found.size());
            found.push_back(view);
            inView = true;
        } else if (line.find("View ") != std::string::npos) {
            // A view of another role closes the block, so its position line cannot overwrite the
            // place of the window before it.
            inView = false;
        } else if (inView && std::regex_search(line, match, positionLine)) {
            found.back().x = std::stoi(match[1]);
            found.back().y = std::stoi(match[2]);
        }
    }
    return found;
}

std::optional<WaylandView> WaylandSession::waitForWindow(pid_t pid, const std::string& title,
                                                         std::chrono::milliseconds timeout) const
{
    // Stays empty on a timeout, so the result of waitUntil is not needed. The title must match
    // exactly.
    std::optional<WaylandView> window;
    waitUntil(
        [&] {
            for (const WaylandView& view : windows()) {
                if (view.pid == pid && view.title == title) {
                    window = view;
                    return true;
                }
            }
            return false;
        },
        timeout, 100ms);
    return window;
}

std::optional<WaylandView> WaylandSession::openWindowAbove(const std::string& client,
                                                           const std::string& title)
{
    SpawnOptions options;
    options.env = session_.environment(clientEnvironment());
    options.logFile = session_.tempDir() / (client + ".log");
    clients_.emplace_back(std::vector<std::string>{client}, options);
    return waitForWindow(clients_.back().pid(), title);
}

}  // namespace e2e
