/*
 * Builds a private X desktop for one test and takes it down again. The constructor makes a
 * temporary folder, then starts Xvfb through a helper and, depending on the setup, openbox and
 * trayer, waiting for each to be usable before going on. The display number the helper reports
 * becomes display_, which environment() passes to whatever is started later, so the server has to
 * come first. The private HOME inside the folder doubles as a mark: processesOfSession() finds
 * stray processes by it, and stopAll() kills them. Destruction and a failed construction both go
 * through stopAll() before the folder is deleted.
 */
#include "tests/e2e/x_session.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "tests/e2e/x_query.h"

extern char** environ;

namespace e2e {
namespace {

// Only what the tests use: Alt+F4, focus on click, moving by the title bar, the close box.
constexpr const char* kOpenboxConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <theme><name>Clearlooks</name><titleLayout>NLC</titleLayout></theme>
  <desktops><number>1</number></desktops>
  <menu><file>MENU</file></menu>
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
  <mouse>
    <dragThreshold>1</dragThreshold>
    <doubleClickTime>500</doubleClickTime>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Right" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
)";

// Applies to each wait separately, so a whole start may take several times this long; the attempts
// to start trayer share one such span.
constexpr auto kStartTimeout = 10s;
// Xvfb removes its socket only when it ends by itself; a loaded machine can take a few seconds for
// that.
constexpr auto kServerGrace = 10s;

// makeTempDir() both writes and recognises this prefix, and reads the process number directly
// after it, so nothing may come between the two.
constexpr std::string_view kTempPrefix = "tarvelle-e2e-";

// Named after the test process, so that the folders of killed test processes can be swept up.
std::filesystem::path makeTempDir()
{
    const char* env = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    const std::filesystem::path base = env && *env ? env : "/tmp";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kTempPrefix))
            continue;
        // atoi stops at the dash after the number: "tarvelle-e2e-4711-Ab3xYz" gives 4711. A name
        // without a number gives 0 and is left alone.
        const pid_t owner = std::atoi(name.c_str() + kTempPrefix.size());
        // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH proves it
        // gone; EPERM means it lives under another user, so its folder stays.
        if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), error);
    }
    std::string pattern = (base / kTempPrefix).string() + std::to_string(getpid()) + "-XXXXXX";
    // mkdtemp overwrites the six X's in place, so afterwards pattern holds the real name. It
    // creates the folder for its owner only.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

// environment() and processesOfSession() must agree on this path, because strays are recognised by
// its exact text.
std::filesystem::path homeOf(const std::filesystem::path& tempDir)
{
    return tempDir / "home";
}

// Whether a server answers on the Unix socket.
bool listening(const std::filesystem::path& socketPath)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    // A socket file whose server has died still exists but refuses the connection, which is how it
    // differs from one in use.
    const bool answered =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answered;
}

// ":7" gives "/tmp/.X11-unix/X7". The display must not be empty, since substr(1) would throw.
std::filesystem::path socketOf(const std::string& display)
{
    return "/tmp/.X11-unix/X" + display.substr(1);
}
std::filesystem::path lockOf(const std::string& display)
{
    return "/tmp/.X" + display.substr(1) + "-lock";
}

bool staleSocket(const std::string& display)
{
    std::error_code ignored;
    return std::filesystem::exists(socketOf(display), ignored) && !listening(socketOf(display));
}

// The lock file holds the server's process number as text padded with blanks, which atoi skips.
// Text without a number reads as 0, so `server` has to be a real process number.
bool lockOfServer(const std::string& display, pid_t server)
{
    return std::atoi(readFile(lockOf(display)).c_str()) == server;
}

// What a server that had to be killed could not remove itself.
void removeDisplayFiles(const std::string& display, pid_t server)
{
    std::error_code ignored;
    // The socket and the lock are judged separately, because another session may already have
    // taken the number: a socket that answers, or a lock naming another process, is not ours to
    // remove.
    if (staleSocket(display))
        std::filesystem::remove(socketOf(display), ignored);
    if (lockOfServer(display, server))
        std::filesystem::remove(lockOf(display), ignored);
}

}  // namespace

bool displayLeftBehind(const std::string& display, pid_t server)
{
    return staleSocket(display) || lockOfServer(display, server);
}

std::vector<pid_t> processesOfSession(const std::filesystem::path& tempDir)
{
    // Each variable of /proc/PID/environ ends with a NUL.
    const std::string home = std::string(1, '\0') + "HOME=" + homeOf(tempDir).string() + '\0';
    std::vector<pid_t> pids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        // Entries such as "self" or "meminfo" give 0 and are skipped.
        const pid_t pid = std::atoi(entry.path().filename().c_str());
        // The NUL put in front lets HOME match even as the first variable. With a NUL on both
        // sides, neither "XHOME=" nor a longer path such as "/home2" can match.
        if (pid > 0 && ('\0' + readFile(entry.path() / "environ")).find(home) != std::string::npos)
            pids.push_back(pid);
    }
    return pids;
}

XSession::XSession(SessionSetup setup) : tempDir_(makeTempDir())
{
    try {
        for (const char* dir : {"home/.config", "home/.cache", "home/.local/share", "runtime"}) {
            std::filesystem::create_directories(tempDir_ / dir);
        }
        // The XDG rules want the runtime folder open to its owner alone, so the default
        // permissions are replaced.
        std::filesystem::permissions(tempDir_ / "runtime", std::filesystem::perms::owner_all);
        startServer();
        if (setup != SessionSetup::ServerOnly)
            startWindowManager();
        if (setup == SessionSetup::WindowManagerAndTray)
            startTray();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the same clean-up
        // happens here, possibly with only some of the children started.
        stopAll();
        std::filesystem::remove_all(tempDir_);
        throw;
    }
}

XSession::~XSession()
{
    stopAll();
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
}

std::vector<pid_t> XSession::processIds() const
{
    std::vector<pid_t> pids;
    // Xvfb is the helper's child and has no ChildProcess here, so its number comes from
    // serverPid_.
    if (serverPid_ > 0)
        pids.push_back(serverPid_);
    for (const ChildProcess* child : {&server_, &windowManager_, &tray_}) {
        if (child->pid() > 0)
            pids.push_back(child->pid());
    }
    return pids;
}

Environment XSession::environment(const EnvOverrides& overrides) const
{
    const std::string home = homeOf(tempDir_).string();
    EnvOverrides all = {
        // Unset, libdbus would start a bus of its own through the display, which outlives the
        // session.
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (tempDir_ / "no-session-bus").string()},
        {"DISPLAY", display_},
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/.config"},
        {"XDG_CACHE_HOME", home + "/.cache"},
        {"XDG_DATA_HOME", home + "/.local/share"},
        {"XDG_RUNTIME_DIR", (tempDir_ / "runtime").string()},
        {"XAUTHORITY", (tempDir_ / "no-xauthority").string()},
        {"QT_QPA_PLATFORM", "xcb"},
        {"NO_AT_BRIDGE", "1"},
    };
    // Later entries win: an override of DISPLAY comes after the default, whose line is erased in
    // the loop below before the override is added.
    all.insert(all.end(), overrides.begin(), overrides.end());
    Environment env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    const auto unset = [&env](const std::string& name) {
        // The "=" belongs to the comparison, so that unsetting HOME does not also remove a
        // variable whose name merely begins with HOME.
        std::erase_if(env, [&name](const std::string& e) { return e.starts_with(name + "="); });
    };
    // Without a session bus Qt docks its icon through XEmbed; no session manager, no Wayland. An
    // override comes after the defaults and replaces the one of the same name.
    for (const char* name : {"SESSION_MANAGER", "WAYLAND_DISPLAY"})
        unset(name);
    for (const auto& [name, value] : all) {
        unset(name);
        env.push_back(name + "=" + value);
    }
    return env;
}

CommandResult XSession::run(const std::vector<std::string>& argv,
                            std::chrono::milliseconds timeout) const
{
    return runCommand(argv, environment(), timeout);
}

void XSession::startServer()
{
    SpawnOptions options;
    // display_ is still empty here, so the helper gets an empty DISPLAY; the private HOME is
    // already in place and marks the helper and Xvfb as the session's.
    options.env = environment({{"TMPDIR", tempDir_.string()}});  // the helper's, gone with ours
    options.logFile = tempDir_ / "xvfb.log";
    options.deathSignal = SIGTERM;  // lets the helper end Xvfb, which removes its socket
    // The helper writes the number of the display it took once Xvfb accepts connections; -noreset
    // keeps the server from resetting, and refusing clients for a moment, each time its last client
    // leaves.
    const auto number = startAndReadFirstLine(
        server_,
        [](int fd) {
            return std::vector<std::string>{E2E_XVFB_ON_FREE_DISPLAY,
                                            std::to_string(fd),
                                            "-screen",
                                            "0",
                                            "1024x768x24",
                                            "-nolisten",
                                            "tcp",
                                            "-noreset"};
        },
        options, kStartTimeout);
    if (!number) {
        server_.stop();
        throw std::runtime_error("no X server: " + readFile(tempDir_ / "xvfb.log"));
    }
    // The helper reports a bare number: "7" becomes ":7". This is set before serverPid_, so a
    // positive serverPid_ implies a usable display_, which stopServer() relies on.
    display_ = ":" + *number;
    for (const auto& [pid, command] : childrenOf(server_.pid())) {
        // Arguments in the command line are separated by NULs, so this matches a program called
        // exactly "Xvfb", not one whose name only starts that way.
        if (command.starts_with(std::string("Xvfb") + '\0'))
            serverPid_ = pid;
    }
    if (serverPid_ <= 0)
        throw std::runtime_error("no Xvfb under the helper that reported " + display_);
    // xdpyinfo makes a real client connection, proving that the display can be used and not just
    // that its number was reported.
    if (!waitUntil(
            [this] {
                return run({"xdpyinfo", "-display", display_}, 2s).ok();
            },
            kStartTimeout)) {
        throw std::runtime_error("X server " + display_ + " does not answer");
    }
}

void XSession::startWindowManager()
{
    const auto config = tempDir_ / "openbox-rc.xml";
    const auto menu = tempDir_ / "openbox-menu.xml";
    std::ofstream(menu) << "<openbox_menu xmlns=\"http://openbox.org/3.4/menu\"/>\n";
    std::string text = kOpenboxConfig;
    // The placeholder is the only upper-case "MENU" in the configuration; the lower-case tags do
    // not match. The 4 is its length.
    text.replace(text.find("MENU"), 4, menu.string());
    std::ofstream(config) << text;
    SpawnOptions options;
    options.env = environment();
    options.logFile = tempDir_ / "openbox.log";
    windowManager_ =
        ChildProcess({"openbox", "--sm-disable", "--config-file", config.string()}, options);
    // The window manager sets this property on the root window once it has taken over. The wait
    // also ends when openbox exits, so a crash is reported without sitting out the timeout; hence
    // the second running() check below.
    const bool ready = waitUntil(
        [this] {
            return rootHasProperty(display_, "_NET_SUPPORTING_WM_CHECK")
                   || !windowManager_.running();
        },
        kStartTimeout);
    if (!ready || !windowManager_.running()) {
        throw std::runtime_error("openbox did not start: " + readFile(tempDir_ / "openbox.log"));
    }
}

// Now and then the panel stays unmapped, never managed, though trayer holds the tray selection; a
// fresh trayer always comes up, so a slow start is retried.
void XSession::startTray()
{
    SpawnOptions options;
    options.env = environment();
    options.logFile = tempDir_ / "trayer.log";
    // Dividing whole seconds drops the remainder: 10 s / 3 is 3 s, so three attempts wait about 9
    // s in all.
    for (int attempt = 0; attempt < 3 && trayWindow_ == 0; ++attempt) {
        tray_ = ChildProcess({"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel",
                              "--width", "100", "--height", "24", "--SetDockType", "true",
                              "--transparent", "false"},
                             options);
        waitUntil(
            [this] {
                // Ends this wait with trayWindow_ still 0, which leads to the next attempt.
                if (!tray_.running())
                    return true;
                if (selectionOwner(display_, "_NET_SYSTEM_TRAY_S0") == 0)
                    return false;
                const auto found =
                    run({"xdotool", "search", "--onlyvisible", "--class", "^trayer$"}, 2s);
                // xdotool prints one window number per line and strtoul reads the first; a failed
                // search leaves 0, so polling goes on.
                trayWindow_ = found.ok() ? std::strtoul(found.out.c_str(), nullptr, 10) : 0;
                return trayWindow_ != 0;
            },
            kStartTimeout / 3);
    }
    if (trayWindow_ == 0 || !tray_.running()) {
        throw std::runtime_error("trayer did not start: " + readFile(tempDir_ / "trayer.log"));
    }
}

void XSession::stopAll()
{
    // Clients stop before the server they are connected to, in the reverse of the order they were
    // started in.
    tray_.stop();
    windowManager_.stop();
    stopServer();
    // A child that left its process group (a daemon) would outlive the session and its display.
    for (const pid_t pid : processesOfSession(tempDir_)) {
        if (pid == getpid())
            continue;
        std::cerr << "ending process " << pid << " left behind by the session on " << display_
                  << '\n';
        kill(pid, SIGKILL);
    }
}

void XSession::stopServer()
{
    // Only a server that did not end by itself within the grace period needs its files removed for
    // it.
    if (!server_.stop(kServerGrace) && serverPid_ > 0)
        removeDisplayFiles(display_, serverPid_);
}

}  // namespace e2e
