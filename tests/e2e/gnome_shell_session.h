#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/desktop.h"
#include "tests/e2e/process.h"
#include "tests/e2e/x_session.h"

namespace e2e {

// A window as GNOME Shell shows it.
struct ShellWindow {
    std::string title;
    bool wayland = false;           // else an X client, through XWayland
    bool overrideRedirect = false;  // a popup menu of an X client
    bool above = false;             // kept above the ordinary windows
    bool minimised = false;
    bool maximised = false;  // in either direction
    bool focused = false;
    Geometry frame;       // with the title bar the shell or the client draws
    Geometry client;      // inside it
    std::string appId;    // the X class, or the Wayland app id
    std::string appName;  // the name the shell's top bar shows for it
};

// GNOME Shell 43 on Wayland, headless, for one test, as a user logged in to it has it: a throwaway
// system user made for the test, its own session bus, a private mount, network and process
// namespace (a private /tmp for XWayland's display and lock files, no logind and a system bus of
// its own) so that parallel tests never meet; the shell's Eval is open to the test through a small
// extension of the test's own. Every client of the desktop runs in that namespace as that user. The
// destructor ends the namespace and all that runs in it, and removes the user and its folder, also
// after a failure. Throws std::runtime_error when the shell does not come up.
class GnomeShellSession {
public:
    // With Debian's AppIndicator extension (the desktop's notification area) or without any.
    explicit GnomeShellSession(bool appIndicator);
    ~GnomeShellSession();
    GnomeShellSession(const GnomeShellSession&) = delete;
    GnomeShellSession& operator=(const GnomeShellSession&) = delete;

    // A folder of the test's own that the user owns, seen at the same path in the namespace.
    const std::filesystem::path& folder() const { return folder_; }
    // The accessibility client (accessibility_client.py), where the session's user can run it.
    std::filesystem::path accessibilityClient() const
    {
        return folder_ / "accessibility_client.py";
    }
    // Writes `text` into `file` (below folder()) as the user's own file.
    void writeUserFile(const std::filesystem::path& file, const std::string& text) const;
    void giveToUser(const std::filesystem::path& file) const;
    // The user's environment in the session, plus overrides.
    Environment environment(const EnvOverrides& overrides = {}) const;
    // argv run in the namespace as the user, with that environment.
    std::vector<std::string> inside(const std::vector<std::string>& argv,
                                    const EnvOverrides& overrides = {}) const;
    CommandResult run(const std::vector<std::string>& argv,
                      std::chrono::milliseconds timeout = 10s) const;

    // The shell's answer to a script (its Eval); nullopt when it refuses.
    std::optional<std::string> eval(const std::string& script) const;
    // The windows, topmost first.
    std::vector<ShellWindow> windows() const;
    // Real input through the compositor: the pointer to `at`, then clicks of `button`.
    bool click(Point at, int button = 1, int count = 1) const;
    // Each key (an X keysym) pressed and released, to whatever has the keyboard.
    bool pressKeys(const std::vector<unsigned>& keysyms) const;
    bool screenshot(const std::filesystem::path& file) const;
    // The share of the area's pixels in a screenshot that have the colour ("#FFFF00"), 0 to 1;
    // -1 when the picture cannot be read.
    static double share(const std::filesystem::path& screenshot, const Geometry& area,
                        const std::string& colour);

    // The notification area: the middle of the icon in the top bar, if one shows.
    std::optional<Point> icon() const;
    // The host's own menu, open over the top bar: its entries' labels (empty when none is open),
    // and the middle of the entry labelled `label`.
    std::vector<std::string> hostMenu() const;
    std::optional<Point> hostMenuEntry(const std::string& label) const;
    // The host's "clicked" for the entry labelled `label` on D-Bus ("_Fermer"), through dbusmenu.
    bool menuEvent(const std::string& label) const;
    // Turns the AppIndicator extension off or on, as the Extensions application does.
    bool setAppIndicator(bool enabled) const;

    // Starts another program's window (xmessage), titled `title`, through XWayland.
    ChildProcess openOtherWindow(const std::string& title) const;

    std::string log() const;  // what the shell wrote

private:
    void cleanUp();
    void makeUser();
    void startNamespace();
    void startShell(bool appIndicator);
    std::vector<std::string> client(const std::vector<std::string>& request) const;

    std::string user_;
    uid_t uid_ = 0;
    std::filesystem::path folder_;
    std::string locales_;  // the French locale where the session's user reads it, for LOCPATH
    ChildProcess namespace_;
    pid_t namespaceInit_ = 0;
    std::string waylandDisplay_;
    ChildProcess shell_;
};

}  // namespace e2e
