/*
 * Writes a fixed panel configuration, runs lxqt-panel on it and finds icons by their colour in
 * shots of the panel's window. start() polls until the window is visible and the watcher answers,
 * and keeps the window's id. findIcon() depends on that id, which stop() clears, so a lookup on a
 * stopped panel yields nullopt.
 */
#include "tests/e2e/lxqt_panel.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace {

// One panel along the top, 48 pixels high, whose only plugin is the status notifier area.
constexpr const char* kPanelConfig = R"([General]
__userfile__=true

[panel1]
plugins=statusnotifier
position=Top
panelSize=48
iconSize=32
desktop=0

[statusnotifier]
alignment=Right
type=statusnotifier
)";

}  // namespace

LxqtPanel::LxqtPanel(const XSession& session, const SessionBus& bus) : session_(session), bus_(bus)
{
    std::filesystem::path configHome;
    // Entries have the form NAME=value; cutting at the first '=' keeps any later '=' in the path.
    for (const std::string& variable : session.environment()) {
        if (variable.starts_with("XDG_CONFIG_HOME="))
            configHome = variable.substr(variable.find('=') + 1);
    }
    std::filesystem::create_directories(configHome / "lxqt");
    // The temporary stream closes at the end of this statement, so the file is written out before
    // start() launches the panel.
    std::ofstream(configHome / "lxqt/panel.conf") << kPanelConfig;
    start();
}

LxqtPanel::~LxqtPanel()
{
    stop();
}

void LxqtPanel::start()
{
    SpawnOptions options;
    // What LXQt's session script sets: without it the panel finds no theme.
    options.env = session_.environment({{"DBUS_SESSION_BUS_ADDRESS", bus_.address()},
                                        {"XDG_CONFIG_DIRS", "/etc:/etc/xdg:/usr/share"},
                                        {"XDG_CURRENT_DESKTOP", "LXQt"}});
    options.logFile = session_.tempDir() / "lxqt-panel.log";
    panel_ = ChildProcess({"lxqt-panel"}, options);
    // Up once the panel's window is mapped and its host is on the bus.
    const bool up = waitUntil(
        [&] {
            const auto found =
                session_.run({"xdotool", "search", "--onlyvisible", "--class", "lxqt-panel"});
            // With no visible window yet the output holds no number, the read fails and the poll
            // goes on; of several ids the first is taken.
            std::istringstream ids(found.out);
            WindowId id = 0;
            if (!(ids >> id))
                return false;
            panelWindow_ = id;
            return session_
                .run({"dbus-send", "--bus=" + bus_.address(), "--print-reply",
                      "--dest=org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                      "org.freedesktop.DBus.Peer.Ping"})
                .ok();
        },
        20s);
    // When the constructor called start(), ~LxqtPanel() does not run after this throw; the
    // destructor of panel_ ends the process instead.
    if (!up) {
        throw std::runtime_error("lxqt-panel did not come up: "
                                 + readFile(session_.tempDir() / "lxqt-panel.log"));
    }
}

void LxqtPanel::stop()
{
    panel_.stop();
    panelWindow_ = 0;
}

std::optional<Point> LxqtPanel::findIcon(Colour colour) const
{
    if (panelWindow_ == 0)
        return std::nullopt;
    return findColourIn(session_, panelWindow_, colour);
}

std::optional<Point> LxqtPanel::waitForIcon(Colour colour, std::chrono::milliseconds timeout) const
{
    std::optional<Point> icon;
    // Each attempt overwrites icon, so after a timeout it is empty and the caller gets nullopt.
    waitUntilOrTell(
        "the icon's colour on the panel", [&] { return (icon = findIcon(colour)).has_value(); },
        [] { return "fewer than 20 pixels of it"; }, timeout, 250ms);
    return icon;
}

}  // namespace e2e
