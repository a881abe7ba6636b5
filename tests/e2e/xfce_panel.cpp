/*
 * Runs the Xfce panel with its notification area on a test's X server and finds icons in it by
 * colour. The constructor writes the panel's configuration, then starts the settings store, window
 * manager, settings daemon and panel in that order, and returns once the panel is visible and its
 * watcher answers on the bus. The window found while waiting is the one that findIcon() and
 * waitForIcon() search afterwards. The session and the bus are held by reference and must outlive
 * this object.
 */
#include "tests/e2e/xfce_panel.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/panel_shot.h"
#include "tests/e2e/x_query.h"

namespace e2e {
namespace {

// One panel along the top, 48 pixels high, whose only plugin is the notification area.
constexpr const char* kPanelConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="48"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
)";

// An absolute path in the library folder for x86_64; the other programs are started by bare name.
constexpr const char* kSettingsStore = "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd";

}  // namespace

XfcePanel::XfcePanel(const XSession& session, const SessionBus& bus) : session_(session), bus_(bus)
{
    std::filesystem::path configHome;
    // Taken from the environment the children get, so that the file lands where the settings store
    // will look for it.
    for (const std::string& variable : session.environment()) {
        if (variable.starts_with("XDG_CONFIG_HOME="))
            configHome = variable.substr(variable.find('=') + 1);
    }
    const auto channels = configHome / "xfce4/xfconf/xfce-perchannel-xml";
    std::filesystem::create_directories(channels);
    // The file is named after the channel it holds. The temporary stream closes at the end of this
    // statement, so the text is complete before the settings store starts.
    std::ofstream(channels / "xfce4-panel.xml") << kPanelConfig;

    settingsStore_ = start({kSettingsStore}, "xfconfd.log");
    windowManager_ = start({"xfwm4", "--compositor=off"}, "xfwm4.log");
    // If another window manager had already set this property, the wait would end at once without
    // proving anything about xfwm4.
    if (!waitUntil([&] { return rootHasProperty(session.display(), "_NET_SUPPORTING_WM_CHECK"); },
                   10s)) {
        throw std::runtime_error("xfwm4 did not come up");
    }
    settingsDaemon_ = start({"xfsettingsd", "--no-daemon"}, "xfsettingsd.log");
    panel_ = start({"xfce4-panel"}, "xfce4-panel.log");
    // Up once the panel's window is mapped and its notification area watches for items.
    const bool up = waitUntil(
        [&] {
            const auto found =
                session.run({"xdotool", "search", "--onlyvisible", "--class", "xfce4-panel"});
            std::istringstream ids(found.out);
            WindowId id = 0;
            // Takes the first window listed; empty output fails to parse and counts as not up yet.
            if (!(ids >> id))
                return false;
            panelWindow_ = id;
            // run() uses the session's default environment, whose bus address leads nowhere, so
            // the real address is passed as an argument. The ping succeeds only when something
            // answers under the watcher's name.
            return session
                .run({"dbus-send", "--bus=" + bus.address(), "--print-reply",
                      "--dest=org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                      "org.freedesktop.DBus.Peer.Ping"})
                .ok();
        },
        20s);
    if (!up) {
        throw std::runtime_error("xfce4-panel did not come up: "
                                 + readFile(session.tempDir() / "xfce4-panel.log"));
    }
}

XfcePanel::~XfcePanel()
{
    // The reverse of the starting order, so the settings store goes last, after the programs that
    // use it.
    panel_.stop();
    settingsDaemon_.stop();
    windowManager_.stop();
    settingsStore_.stop();
}

ChildProcess XfcePanel::start(const std::vector<std::string>& argv, const std::string& log) const
{
    SpawnOptions options;
    // The override replaces the session's dead bus address for these children only.
    options.env = session_.environment({{"DBUS_SESSION_BUS_ADDRESS", bus_.address()}});
    options.logFile = session_.tempDir() / log;
    return ChildProcess(argv, options);
}

std::optional<Point> XfcePanel::findIcon(Colour colour) const
{
    return findColourIn(session_, panelWindow_, colour);
}

std::optional<Point> XfcePanel::waitForIcon(Colour colour, std::chrono::milliseconds timeout) const
{
    std::optional<Point> icon;
    // Each poll overwrites icon, so after a timeout it holds the last, empty result and the caller
    // gets nullopt.
    waitUntilOrTell(
        "the icon's colour on the panel", [&] { return (icon = findIcon(colour)).has_value(); },
        [] { return "fewer than 20 pixels of it"; }, timeout, 250ms);
    return icon;
}

pid_t XfcePanel::trayProcess() const
{
    for (const auto& [pid, cmdline] : childrenOf(panel_.pid())) {
        // The plugin's library is named in the command line of the process that hosts it. Only the
        // panel's children are examined, so another panel's plugin is not picked up.
        if (cmdline.find("libsystray") != std::string::npos)
            return pid;
    }
    return 0;
}

}  // namespace e2e
