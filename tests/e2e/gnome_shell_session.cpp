/*
 * Runs a headless GNOME Shell on Wayland for a test, apart from the host through a throwaway
 * system user and mount, network and process namespaces. The constructor makes the user with its
 * folder, then the namespaces, then the shell, each needing the one before; cleanUp takes them
 * down. Commands for the session go through inside(), which enters the namespaces and drops from
 * root to the user. Questions about windows, icons and menus are scripts that eval() has the shell
 * run, answered as plain text and split into fields; clicks, keys and screenshots are requests to
 * client.py.
 */
#include "tests/e2e/gnome_shell_session.h"

#include "tests/common/locales_for_others.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace {

namespace fs = std::filesystem;

const Environment kRootEnvironment = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LANG=C.UTF-8"};
// Followed by the process id of the test that made the user; removeStaleUsers reads the number
// back to tell whether that test still runs.
const std::string kUserPrefix = "tarvelle-gnome-";
const std::string kAppIndicator = "ubuntu-appindicators@ubuntu.com";
// The test's extension: the shell's Eval and screenshots for the test, and no screen-sharing
// button in the top bar for the test's remote input (a user's panel has none), which would push
// the icons aside and end the input at the first click on it.
const std::string kProbe = "tarvelle-test-probe@tarvelle";
// The uuid has to equal kProbe, which names the extension's folder, and shell-version has to list
// the shell's major version, or the shell does not load the extension.
const char* kProbeMetadata = R"({"uuid": "tarvelle-test-probe@tarvelle", "name": "Test probe",
 "description": "Opens the shell to the test that runs it", "shell-version": ["43"]})";
// startShell reads unsafe_mode back as the sign that enable() has run.
const char* kProbeScript = R"(const Main = imports.ui.main;
function init() {}
function enable() {
    global.context.unsafe_mode = true;
    Main.panel.statusArea.screenSharing._onNewHandle = () => {};
}
function disable() {}
)";

// The namespace's first process, as root: a private /tmp (mutter's X display and lock files), no
// logind seats, a system bus of its own; then it waits to be ended.
const char* kNamespaceInit = R"(set -e
mount -t tmpfs -o mode=1777 tmpfs /tmp
mkdir -m 1777 /tmp/.X11-unix
mkdir -p /run/systemd /run/dbus
mount -t tmpfs tmpfs /run/systemd
mount -t tmpfs tmpfs /run/dbus
mount -t proc proc /proc
dbus-daemon --system --fork
echo ready
exec sleep infinity
)";

SpawnOptions rootOptions(const fs::path& logFile)
{
    SpawnOptions options;
    options.env = kRootEnvironment;
    options.logFile = logFile;
    return options;
}

// Empty parts between separators are kept, so fields hold their positions, but nothing follows a
// final separator: "a,,b" gives three parts, "a," gives one and an empty text none.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// The check for a positive number makes 0, which atoi returns for text that is no number, count as
// not running.
bool processAlive(pid_t pid)
{
    return pid > 0 && fs::exists("/proc/" + std::to_string(pid));
}

// Users a killed test left behind, named after its process.
void removeStaleUsers()
{
    // The names are gathered first and the users deleted after endpwent, so that the user list
    // does not change while it is being walked.
    setpwent();
    std::vector<std::string> stale;
    while (const passwd* entry = getpwent()) {
        const std::string name = entry->pw_name;
        // For "tarvelle-gnome-4711" the number is 4711: the user stays as long as /proc/4711
        // exists, which spares the users of tests running at the same time.
        if (name.rfind(kUserPrefix, 0) == 0
            && !processAlive(std::atoi(name.substr(kUserPrefix.size()).c_str())))
            stale.push_back(name);
    }
    endpwent();
    for (const auto& name : stale)
        runCommand({"userdel", name}, kRootEnvironment, 10s);
}

}  // namespace

GnomeShellSession::GnomeShellSession(bool appIndicator)
{
    // A destructor does not run for an object whose constructor threw, so what was made up to the
    // failure is cleared away here before the error goes on.
    try {
        makeUser();
        startNamespace();
        startShell(appIndicator);
    } catch (...) {
        cleanUp();
        throw;
    }
}

GnomeShellSession::~GnomeShellSession()
{
    cleanUp();
}

// Also runs on a session that is only half made: an empty user_ or folder_ means that there is
// none to remove, and clearing both makes a second call leave them alone. The processes end before
// the user is deleted, because userdel refuses a user who still has some running, and before the
// folder goes, because they write into it.
void GnomeShellSession::cleanUp()
{
    shell_.stop(1s);
    // Ending the namespace's first process ends every process in it, and its mounts go with it.
    namespace_.stop(1s);
    if (!user_.empty())
        runCommand({"userdel", user_}, kRootEnvironment, 10s);
    user_.clear();
    std::error_code ignored;
    if (!folder_.empty())
        fs::remove_all(folder_, ignored);
    folder_.clear();
}

void GnomeShellSession::makeUser()
{
    removeStaleUsers();
    // The process id keeps tests in different processes apart. Two sessions at once in one process
    // would ask for the same name, and the second useradd would fail.
    user_ = kUserPrefix + std::to_string(getpid());
    if (!runCommand({"useradd", "--system", "--no-create-home", "--user-group", "--shell",
                     "/usr/sbin/nologin", user_},
                    kRootEnvironment, 10s)
             .ok()) {
        // Without a user of its own the session must not have cleanUp delete one of that name.
        user_.clear();
        throw std::runtime_error("useradd failed");
    }
    const passwd* entry = getpwnam(user_.c_str());
    if (!entry)
        throw std::runtime_error("the new user is unknown");
    uid_ = entry->pw_uid;

    // Outside /tmp, which the namespace replaces; reachable by the user.
    std::string pattern = "/var/tmp/tarvelle-gnome-XXXXXX";
    // mkdtemp replaces the X's in the string itself, so pattern holds the real path afterwards.
    // folder_ is set only then, which keeps cleanUp from removing a folder that was never made.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    for (const auto& sub : {"home", "run", "app"})
        fs::create_directories(folder_ / sub);
    // Where the shell looks for a user's own extensions, given the HOME that environment() sets.
    const fs::path extension = folder_ / "home/.local/share/gnome-shell/extensions" / kProbe;
    fs::create_directories(extension);
    std::ofstream(extension / "metadata.json") << kProbeMetadata;
    std::ofstream(extension / "extension.js") << kProbeScript;
    // The clients run inside, where /tmp is the namespace's own and the tree (in root's home, say)
    // may be out of the user's reach: they go with the session's files.
    fs::copy_file(GNOME_SHELL_CLIENT, folder_ / "client.py");
    fs::copy_file(ACCESSIBILITY_CLIENT, accessibilityClient());
    locales_ = locales_for_others::copyInto(folder_, "fr_FR.UTF-8");
    // Everything above was written by root, so ownership is handed over in one go after the last
    // copy; a file added later needs giveToUser.
    const std::string owner = std::to_string(uid_) + ":" + std::to_string(entry->pw_gid);
    if (!runCommand({"chown", "-R", owner, folder_.string()}, kRootEnvironment, 10s).ok())
        throw std::runtime_error("chown failed");
    // The folder serves as XDG_RUNTIME_DIR, which has to be open to its owner alone.
    fs::permissions(folder_ / "run", fs::perms::owner_all);
}

void GnomeShellSession::startNamespace()
{
    // A new process namespace begins with the next child, hence --fork: the shell script becomes
    // its process 1 while unshare waits outside. --kill-child ends that process when unshare ends,
    // so stopping namespace_ is enough to end everything inside.
    namespace_ = ChildProcess({"unshare", "--mount", "--net", "--pid", "--fork", "--kill-child",
                               "sh", "-c", kNamespaceInit},
                              rootOptions(folder_ / "namespace.log"));
    // Its first process, as the host numbers it, is the one to enter.
    const fs::path children = "/proc/" + std::to_string(namespace_.pid()) + "/task/"
                              + std::to_string(namespace_.pid()) + "/children";
    // Two things are needed: the process number, without which nothing can enter, and the script's
    // "ready", which it prints after the mounts and the system bus are in place.
    if (!waitUntil(
            [&] {
                // The file lists the children's numbers with spaces between them: "5012 " gives
                // 5012. While it is still empty atoi gives 0 and the wait goes on.
                namespaceInit_ = std::atoi(readFile(children).c_str());
                return namespaceInit_ > 0
                       && readFile(folder_ / "namespace.log").find("ready") != std::string::npos;
            },
            10s))
        throw std::runtime_error("the namespace did not come up: "
                                 + readFile(folder_ / "namespace.log"));
}

void GnomeShellSession::startShell(bool appIndicator)
{
    // The socket is the one environment() names in DBUS_SESSION_BUS_ADDRESS, so the settings
    // below, the shell and the clients all meet on this bus.
    if (!run({"dbus-daemon", "--session", "--fork",
              "--address=unix:path=" + (folder_ / "run/bus").string()})
             .ok())
        throw std::runtime_error("no session bus");
    std::string extensions =
        "['" + kProbe + "'" + (appIndicator ? ", '" + kAppIndicator + "'" : "") + "]";
    if (!run({"gsettings", "set", "org.gnome.shell", "enabled-extensions", extensions}).ok())
        throw std::runtime_error("gsettings failed");
    // The shell's banner for the test's unsafe mode would lie over the top right of the screen for
    // seconds, over the title bar's buttons of a window there; it stays in the message list.
    if (!run({"gsettings", "set", "org.gnome.desktop.notifications", "show-banners", "false"}).ok())
        throw std::runtime_error("gsettings failed");
    // Set before inside() builds the shell's command, and from then on passed to each client as
    // WAYLAND_DISPLAY.
    waylandDisplay_ = "wayland-tarvelle";
    shell_ = ChildProcess(inside({"gnome-shell", "--wayland", "--headless", "--virtual-monitor",
                                  "1024x768", "--wayland-display", waylandDisplay_}),
                          rootOptions(folder_ / "shell.log"));
    // Up once the test's extension answers, XWayland takes clients and the area (if any) is there.
    const bool up = waitUntil(
        [&] {
            // While the shell does not answer yet, eval gives nullopt, which also differs from
            // "yes", so the wait simply tries again.
            const auto answer = eval("global.context.unsafe_mode ? 'yes' : 'no'");
            if (answer != "yes")
                return false;
            // Needs the X server's authority file, which appears only as the shell comes up; run()
            // builds the environment anew on each try and so picks it up.
            if (!run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, 5s).ok())
                return false;
            // The ping succeeds once some process owns the watcher's bus name, which is where
            // programs register their icons. Without the extension nobody is expected to own it,
            // and the check is left out.
            return !appIndicator
                   || run({"gdbus", "call", "--session", "--dest", "org.kde.StatusNotifierWatcher",
                           "--object-path", "/StatusNotifierWatcher", "--method",
                           "org.freedesktop.DBus.Peer.Ping"},
                          5s)
                          .ok();
        },
        30s, 200ms);
    if (!up)
        throw std::runtime_error("GNOME Shell did not come up:\n" + log());
    // The shell starts in its overview, as after a login; the user leaves it for the desktop.
    const std::string overview = "imports.ui.main.overview";
    // During the start-up animation the script only answers 'starting' and leaves the overview
    // alone. After that each try calls hide() and looks at visible, which may stay true while the
    // overview fades, so the first 'shown' is no failure.
    if (!waitUntil(
            [&] {
                return eval("(() => { if (imports.ui.main.layoutManager._startingUp) return "
                            "'starting'; "
                            + overview + ".hide(); return " + overview
                            + ".visible ? 'shown' : 'hidden'; })()")
                       == "hidden";
            },
            10s, 200ms))
        throw std::runtime_error("the overview stays");
}

// Root writes the file, replacing what was there, and then hands it to the user, so the program in
// the session can change it too.
void GnomeShellSession::writeUserFile(const fs::path& file, const std::string& text) const
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    giveToUser(file);
}

void GnomeShellSession::giveToUser(const fs::path& file) const
{
    // A group of -1 tells chown to leave the group as it is.
    if (chown(file.c_str(), uid_, static_cast<gid_t>(-1)) != 0)
        throw std::runtime_error("chown failed");
}

Environment GnomeShellSession::environment(const EnvOverrides& overrides) const
{
    const fs::path run = folder_ / "run";
    std::string xauthority;
    std::error_code ignored;
    // The file's name ends in random characters, so it is found by its beginning. If there is none
    // yet, or the folder cannot be read, xauthority stays empty and the variable is left out
    // below.
    for (const auto& entry : fs::directory_iterator(run, ignored))
        if (entry.path().filename().string().rfind(".mutter-Xwaylandauth.", 0) == 0)
            xauthority = entry.path().string();
    EnvOverrides values = {{"HOME", (folder_ / "home").string()},
                           {"XDG_RUNTIME_DIR", run.string()},
                           {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (run / "bus").string()},
                           {"PATH", "/usr/bin:/bin"},
                           {"LANG", "C.UTF-8"},
                           {"XDG_SESSION_TYPE", "wayland"},
                           {"XDG_CURRENT_DESKTOP", "GNOME"},
                           {"WAYLAND_DISPLAY", waylandDisplay_},
                           {"DISPLAY", ":0"},
                           {"XAUTHORITY", xauthority},
                           {"NO_AT_BRIDGE", "1"}};
    if (!locales_.empty())
        values.emplace_back("LOCPATH", locales_);
    // An override takes the place of the default of the same name, so no name comes twice; a name
    // without a default is added at the end.
    for (const auto& [name, value] : overrides) {
        bool replaced = false;
        for (auto& entry : values)
            if (entry.first == name) {
                entry.second = value;
                replaced = true;
            }
        if (!replaced)
            values.emplace_back(name, value);
    }
    Environment env;
    // Empty values are dropped, which lets a caller remove a default: the override
    // {"NO_AT_BRIDGE", ""} leaves the variable unset instead of set to nothing.
    for (const auto& [name, value] : values)
        if (!value.empty())
            env.push_back(name + "=" + value);
    return env;
}

// Builds the command line without starting it. The order matters: nsenter needs root, so setpriv
// gives up root only after it, and env -i comes last to clear root's variables before setting
// those of environment(). It needs namespaceInit_ and uid_, so it is of use only after
// startNamespace.
std::vector<std::string> GnomeShellSession::inside(const std::vector<std::string>& argv,
                                                   const EnvOverrides& overrides) const
{
    std::vector<std::string> command = {"nsenter",
                                        "--target",
                                        std::to_string(namespaceInit_),
                                        "--mount",
                                        "--net",
                                        "--pid",
                                        "setpriv",
                                        "--reuid=" + std::to_string(uid_),
                                        "--regid="
                                            + std::to_string(getpwnam(user_.c_str())->pw_gid),
                                        "--init-groups",
                                        "env",
                                        "-i"};
    for (const auto& entry : environment(overrides))
        command.push_back(entry);
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

CommandResult GnomeShellSession::run(const std::vector<std::string>& argv,
                                     std::chrono::milliseconds timeout) const
{
    // kRootEnvironment is what nsenter starts with; argv itself sees the variables from
    // environment().
    return runCommand(inside(argv), kRootEnvironment, timeout);
}

// The first word of a request names what client.py is to do ("eval", "click", "keys") and the rest
// are its arguments. The result still has to go through run() or inside(), as the path is meant
// for the session's user.
std::vector<std::string> GnomeShellSession::client(const std::vector<std::string>& request) const
{
    std::vector<std::string> argv = {"/usr/bin/python3", (folder_ / "client.py").string()};
    argv.insert(argv.end(), request.begin(), request.end());
    return argv;
}

// nullopt means that the client failed, while an empty string is an answer, as icon() gets when
// there is no icon. One line end is taken off, so "yes\n" compares equal to "yes".
std::optional<std::string> GnomeShellSession::eval(const std::string& script) const
{
    const auto result = run(client({"eval", script}));
    if (!result.ok())
        return std::nullopt;
    std::string out = result.out;
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

std::vector<ShellWindow> GnomeShellSession::windows() const
{
    // The shell sorts from the bottom up, so reverse() puts the topmost window first. Each window
    // is one line of 17 fields with tabs between them, read below by position: a field added or
    // moved here has to change there too. get_maximized() returns flags, so a window maximised in
    // one direction only counts as well.
    const auto answer = eval(R"(global.display.sort_windows_by_stacking(
  global.display.list_all_windows()).reverse().map(w => {
    const f = w.get_frame_rect();
    const c = w.frame_rect_to_client_rect(f);
    const app = imports.gi.Shell.WindowTracker.get_default().get_window_app(w);
    return [w.get_title(), w.get_client_type(), w.is_override_redirect() ? 1 : 0,
            w.is_above() ? 1 : 0, w.minimized ? 1 : 0, w.get_maximized() ? 1 : 0,
            w.has_focus() ? 1 : 0, f.x, f.y, f.width, f.height, c.x, c.y, c.width, c.height,
            w.get_wm_class() || '', app ? app.get_name() : ''].join('\t');
  }).join('\n'))");
    std::vector<ShellWindow> found;
    // A failed eval gives an empty list, the same as a desktop without windows.
    if (!answer)
        return found;
    for (const auto& line : split(*answer, '\n')) {
        const auto f = split(line, '\t');
        if (f.size() < 17)
            continue;
        auto number = [&](std::size_t i) { return std::atoi(f[i].c_str()); };
        ShellWindow w;
        w.title = f[0];
        // The client type is 0 for a Wayland window and 1 for an X11 one.
        w.wayland = number(1) == 0;
        w.overrideRedirect = number(2) == 1;
        w.above = number(3) == 1;
        w.minimised = number(4) == 1;
        w.maximised = number(5) == 1;
        w.focused = number(6) == 1;
        // Fields 7 to 10 are the frame and 11 to 14 the client area inside it, each as x, y,
        // width, height.
        w.frame = {number(7), number(8), number(9), number(10)};
        w.client = {number(11), number(12), number(13), number(14)};
        w.appId = f[15];
        w.appName = f.size() > 16 ? f[16] : "";
        found.push_back(w);
    }
    return found;
}

bool GnomeShellSession::click(Point at, int button, int count) const
{
    const auto result = run(client({"click", std::to_string(at.x), std::to_string(at.y),
                                    std::to_string(button), std::to_string(count)}));
    // The client's own output goes to stderr, as the caller gets no more than false.
    if (!result.ok())
        std::fprintf(stderr, "click at %d,%d: %s\n", at.x, at.y, result.out.c_str());
    return result.ok();
}

// Takes X keysyms and sends them all in one request, written in decimal: Escape, 0xff1b, goes as
// "65307".
bool GnomeShellSession::pressKeys(const std::vector<unsigned>& keysyms) const
{
    std::vector<std::string> request = {"keys"};
    for (unsigned keysym : keysyms)
        request.push_back(std::to_string(keysym));
    return run(client(request)).ok();
}

bool GnomeShellSession::screenshot(const fs::path& file) const
{
    // The client runs as the user and sees another /tmp, so it writes to the session's own folder;
    // the copy to the place asked for is then made by root outside.
    const fs::path taken = folder_ / "run/screenshot.png";
    if (!run(client({"screenshot", taken.string()})).ok())
        return false;
    std::error_code error;
    fs::copy_file(taken, file, fs::copy_options::overwrite_existing, error);
    return !error;
}

// The part of the area, from 0 to 1, that has exactly this colour. Within the crop every other
// colour is painted black and this one white, so the mean brightness is the share: 1250 matching
// pixels in an area of 100x50 give 1250 / 5000 = 0.25. A failed convert gives -1, which no real
// share can be.
double GnomeShellSession::share(const fs::path& screenshot, const Geometry& area,
                                const std::string& colour)
{
    const auto result =
        runCommand({"convert", screenshot.string(), "-crop",
                    std::to_string(area.width) + "x" + std::to_string(area.height) + "+"
                        + std::to_string(area.x) + "+" + std::to_string(area.y),
                    "+repage", "-fill", "black", "+opaque", colour, "-fill", "white", "-opaque",
                    colour, "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"},
                   kRootEnvironment, 10s);
    return result.ok() ? std::atof(result.out.c_str()) : -1;
}

std::optional<Point> GnomeShellSession::icon() const
{
    // Takes the first indicator that is mapped and answers with its middle: at 900,4 and 24x24 in
    // size it is "912 16". An indicator that exists but is not shown is passed over.
    const auto answer = eval(R"((() => {
  const area = imports.ui.main.panel.statusArea;
  const key = Object.keys(area).find(k => k.startsWith('appindicator-') && area[k].mapped);
  if (!key) return '';
  const [x, y] = area[key].get_transformed_position();
  const [w, h] = area[key].get_transformed_size();
  return Math.round(x + w / 2) + ' ' + Math.round(y + h / 2);
})())");
    if (!answer || answer->empty())
        return std::nullopt;
    const auto xy = split(*answer, ' ');
    if (xy.size() != 2)
        return std::nullopt;
    return Point{std::atoi(xy[0].c_str()), std::atoi(xy[1].c_str())};
}

std::vector<std::string> GnomeShellSession::hostMenu() const
{
    // No open menu and a failed eval both give an empty list. An item without a label, such as a
    // separator, stands as an empty line, so the entries keep their order.
    const auto answer = eval(R"((() => {
  const menu = imports.ui.main.panel.menuManager.activeMenu;
  return menu && menu.isOpen ? menu._getMenuItems().map(i => i.label ? i.label.text : '').join('\n') : '';
})())");
    return answer && !answer->empty() ? split(*answer, '\n') : std::vector<std::string>{};
}

std::optional<Point> GnomeShellSession::hostMenuEntry(const std::string& label) const
{
    // Looks in the panel's active menu for the first item whose text equals the label exactly, and
    // answers with the middle of that item, ready for click().
    const auto answer = eval(R"((() => {
  const menu = imports.ui.main.panel.menuManager.activeMenu;
  const item = menu && menu._getMenuItems().find(i => i.label && i.label.text === )"
                             + std::string("'") + label + R"(');
  if (!item) return '';
  const [x, y] = item.get_transformed_position();
  const [w, h] = item.get_transformed_size();
  return Math.round(x + w / 2) + ' ' + Math.round(y + h / 2);
})())");
    if (!answer || answer->empty())
        return std::nullopt;
    const auto xy = split(*answer, ' ');
    return Point{std::atoi(xy[0].c_str()), std::atoi(xy[1].c_str())};
}

bool GnomeShellSession::menuEvent(const std::string& label) const
{
    return run(client({"menu-event", label})).ok();
}

bool GnomeShellSession::setAppIndicator(bool enabled) const
{
    // True says that the tool did its work; nothing here waits for the icon area to come or go, so
    // a caller has to watch for that.
    return run({"gnome-extensions", enabled ? "enable" : "disable", kAppIndicator}).ok();
}

ChildProcess GnomeShellSession::openOtherWindow(const std::string& title) const
{
    // xmessage is an X11 program, so its window reaches the shell through XWayland. It runs in the
    // session's process namespace and ends with it at the latest.
    return ChildProcess(
        inside({"xmessage", "-title", title, "-geometry", "300x120", "Autre programme"}),
        rootOptions({}));
}

std::string GnomeShellSession::log() const
{
    // Read anew on each call, so it holds what the shell has written up to now.
    return readFile(folder_ / "shell.log");
}

}  // namespace e2e
