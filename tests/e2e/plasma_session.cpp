/*
 * Runs a nested Plasma desktop for a test and finds icons on its panel by colour. The constructor
 * starts the processes in order of need: KWin first, because the others get its Wayland socket and
 * its Xwayland display in their environment, then the activity manager, kded5 with the watcher,
 * and plasmashell. Each step that later ones rely on is polled for, and its log goes into the
 * exception when it fails. Icons are looked up in shots of the outer X server's root, not of the
 * Xwayland.
 */
#include "tests/e2e/plasma_session.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tests/e2e/x_query.h"

namespace e2e {
namespace {

// KWin's output size, given on its command line; findIcon() computes the panel's place from the
// same two values.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Plasma's default panel along the bottom of the screen, and its notification area at the right
// end, clear of the task manager, which shows the window's icon too.
constexpr int kPanelHeight = 48;
constexpr int kAreaWidth = 300;
// A full path, as libexec directories are not on PATH; this is the multiarch layout of Debian-like
// systems on x86-64.
constexpr const char* kActivityManager = "/usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd";

// The display of the Xwayland that process `kwin` started, from its command line (":M" first);
// empty while there is none.
std::string xwaylandOf(pid_t kwin)
{
    // Arguments in /proc's cmdline are separated by NUL. For "/usr/bin/Xwayland", NUL, ":1", NUL,
    // the first NUL is at 17 and the next at 20, so two characters from 18 on give ":1".
    for (const auto& [pid, cmdline] : childrenOf(kwin)) {
        const auto first = cmdline.find('\0');
        if (first == std::string::npos || !cmdline.substr(0, first).ends_with("Xwayland"))
            continue;
        const std::string display =
            cmdline.substr(first + 1, cmdline.find('\0', first + 1) - first - 1);
        if (display.starts_with(':'))
            return display;
    }
    return {};
}

// Matches on the prefix, as the rest of a host's name varies. A failed call prints no such name
// and counts as no host yet, so this can be polled while the shell starts.
bool hostOnBus(const XSession& session, const SessionBus& bus)
{
    const auto names = session.run({"dbus-send", "--bus=" + bus.address(), "--print-reply",
                                    "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                    "org.freedesktop.DBus.ListNames"});
    return names.out.find("org.kde.StatusNotifierHost-") != std::string::npos;
}

}  // namespace

PlasmaSession::PlasmaSession(const XSession& session, const SessionBus& bus)
    : session_(session),
      bus_(bus),
      wayland_("plasma-" + std::to_string(::getpid()))
{
    // kwin_wayland carries a file capability a sandbox may refuse to run: a copy carries none.
    const auto kwin = session.tempDir() / "kwin_wayland";
    std::filesystem::copy_file("/usr/bin/kwin_wayland", kwin,
                               std::filesystem::copy_options::overwrite_existing);
    kwin_ =
        start({kwin.string(), "--x11-display", session.display(), "--xwayland", "--socket",
               wayland_, "--width", std::to_string(kWidth), "--height", std::to_string(kHeight)},
              {{"LIBGL_ALWAYS_SOFTWARE", "1"}}, "kwin.log");
    // Up once KWin manages the windows of its Xwayland, which picks its display itself.
    const bool up = waitUntil(
        [&] {
            // Looked up until found, then kept: later polls only check the root property, which a
            // window manager sets once it is in charge.
            if (xwayland_.empty())
                xwayland_ = xwaylandOf(kwin_.pid());
            return !xwayland_.empty() && rootHasProperty(xwayland_, "_NET_SUPPORTING_WM_CHECK");
        },
        30s, 100ms);
    // A throw from here on skips ~PlasmaSession(), but the ChildProcess members already started
    // still stop their processes, in reverse order of declaration.
    if (!up)
        throw std::runtime_error("kwin_wayland did not come up: "
                                 + readFile(session.tempDir() / "kwin.log"));

    // Must come after the wait above: kdeEnvironment() copies xwayland_ into DISPLAY, and it is
    // empty until KWin's Xwayland has been found.
    const EnvOverrides kde = kdeEnvironment();
    activities_ = start({kActivityManager}, kde, "kactivitymanagerd.log");
    kded_ = start({"kded5"}, kde, "kded5.log");
    // kded5 loads its modules when a session asks: the watcher is the one this session needs.
    const bool watcher = waitUntil(
        [&] {
            // Until kded5 is on the bus the call fails without printing "boolean true", and the
            // poll tries again.
            return session
                       .run({"dbus-send", "--bus=" + bus.address(), "--print-reply",
                             "--dest=org.kde.kded5", "/kded", "org.kde.kded5.loadModule",
                             "string:statusnotifierwatcher"})
                       .out.find("boolean true")
                   != std::string::npos;
        },
        20s, 100ms);
    if (!watcher)
        throw std::runtime_error("kded5 did not load its watcher: "
                                 + readFile(session.tempDir() / "kded5.log"));
    startShell();
}

PlasmaSession::~PlasmaSession()
{
    // Reverse order of starting, so that KWin outlives the programs connected to it.
    shell_.stop();
    kded_.stop();
    activities_.stop();
    kwin_.stop();
}

EnvOverrides PlasmaSession::kdeEnvironment() const
{
    return {{"DBUS_SESSION_BUS_ADDRESS", bus_.address()},
            {"WAYLAND_DISPLAY", wayland_},
            {"DISPLAY", xwayland_},
            {"QT_QPA_PLATFORM", "wayland"},
            {"XDG_SESSION_TYPE", "wayland"},
            {"XDG_CURRENT_DESKTOP", "KDE"},
            {"KDE_FULL_SESSION", "true"},
            {"KDE_SESSION_VERSION", "5"},
            {"LIBGL_ALWAYS_SOFTWARE", "1"}};
}

EnvOverrides PlasmaSession::programEnvironment() const
{
    EnvOverrides env = kdeEnvironment();
    // As a Plasma session leaves it: no platform chosen for the toolkit.
    std::erase_if(env, [](const auto& variable) {
        return variable.first == "QT_QPA_PLATFORM" || variable.first == "LIBGL_ALWAYS_SOFTWARE";
    });
    // Put back after the erase above, so the list has one entry for the variable, without the
    // "wayland" that the session's own parts use.
    env.emplace_back("QT_QPA_PLATFORM", "");
    return env;
}

ChildProcess PlasmaSession::start(const std::vector<std::string>& argv, const EnvOverrides& env,
                                  const std::string& log) const
{
    SpawnOptions options;
    // The bus address goes in here for callers whose env lacks it, as KWin's does; entries from
    // kdeEnvironment() repeat it with the same value.
    EnvOverrides all = {{"DBUS_SESSION_BUS_ADDRESS", bus_.address()}};
    all.insert(all.end(), env.begin(), env.end());
    options.env = session_.environment(all);
    options.logFile = session_.tempDir() / log;
    return ChildProcess(argv, options);
}

void PlasmaSession::startShell()
{
    // Assigning to shell_ first stops a shell that still runs. The log is opened for appending, so
    // a restarted shell adds to the earlier output.
    shell_ = start({"plasmashell", "--no-respawn"}, kdeEnvironment(), "plasmashell.log");
    if (!waitUntil([&] { return hostOnBus(session_, bus_); }, 60s, 200ms))
        throw std::runtime_error("plasmashell did not come up: "
                                 + readFile(session_.tempDir() / "plasmashell.log"));
}

void PlasmaSession::killShell()
{
    ::kill(shell_.pid(), SIGKILL);
    // The signal above hits the shell alone; stop() then kills what is left of its process group
    // and reaps it, so shellRunning() is false afterwards.
    shell_.stop();
}

std::optional<Point> PlasmaSession::findIcon(Colour colour) const
{
    // The panel's right end: x from 1024 - 300 = 724 and y from 768 - 48 = 720, which holds as
    // long as KWin's window sits at the root's origin.
    return findColourOnScreen(
        session_, {kWidth - kAreaWidth, kHeight - kPanelHeight, kAreaWidth, kPanelHeight}, colour);
}

std::optional<Point> PlasmaSession::waitForIcon(Colour colour,
                                                std::chrono::milliseconds timeout) const
{
    std::optional<Point> icon;
    // The poll leaves its latest result in icon, so running out of time returns nullopt rather
    // than throwing here.
    waitUntilOrTell(
        "the icon's colour on Plasma's panel",
        [&] { return (icon = findIcon(colour)).has_value(); },
        [] { return "fewer than 20 pixels of it"; }, timeout, 250ms);
    return icon;
}

}  // namespace e2e
