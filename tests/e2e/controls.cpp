/*
 * Locates a control on the screen through the program's accessibility tree. ControlFinder::find()
 * starts an accessibility bus on the program's session bus when needed, runs a Python client that
 * lists the controls, and hands its output to findControl(), which picks the first line that fits
 * the control and the window.
 */
#include "tests/e2e/controls.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace e2e {
namespace {

// One "place" line of the client: role, name, description, x, y, width, height.
std::vector<std::string> fieldsOf(const std::string& line)
{
    // An empty field between two tabs is kept, so a control without a name still has its
    // description in fourth place.
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

bool contains(const Geometry& outer, const Geometry& inner)
{
    // The edges count as inside: a control that fills the window exactly is contained in it.
    return inner.x >= outer.x && inner.y >= outer.y
           && inner.x + inner.width <= outer.x + outer.width
           && inner.y + inner.height <= outer.y + outer.height;
}

// The launcher's environment without the display: it would otherwise publish the bus on the X
// server's root window, where every other program of the desktop would take it up.
Environment withoutDisplay(Environment env)
{
    std::erase_if(env, [](const std::string& e) { return e.starts_with("DISPLAY="); });
    return env;
}

}  // namespace

EnvOverrides ControlFinder::programEnvironment()
{
    return {{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
}

std::optional<Geometry> ControlFinder::find(const Control& control, const Geometry& window,
                                            const std::string& sessionBus)
{
    // One bus serves all looks on the same session bus. For another one, the old bus is ended
    // before its successor starts.
    if (!accessibilityBus_ || sessionBus != sessionBus_) {
        accessibilityBus_.reset();
        sessionBus_ = sessionBus;
        const auto log = session_.tempDir() / "control-finder-bus.log";
        accessibilityBus_.emplace(
            withoutDisplay(session_.environment({{"DBUS_SESSION_BUS_ADDRESS", sessionBus_}})), log);
        if (!accessibilityBus_->waitUntilUp())
            throw std::runtime_error("the accessibility bus did not come up: " + readFile(log));
    }
    const CommandResult places =
        runCommand({"/usr/bin/python3", ACCESSIBILITY_CLIENT, "places", "Tarvelle"},
                   session_.environment({{"DBUS_SESSION_BUS_ADDRESS", sessionBus_}}), 30s);
    return findControl(places.out, control, window);
}

std::optional<Geometry> findControl(const std::string& places, const Control& control,
                                    const Geometry& window)
{
    std::stringstream lines(places);
    for (std::string line; std::getline(lines, line);) {
        const auto f = fieldsOf(line);
        // The word "place" and its seven fields make eight; lines of another shape are passed
        // over.
        if (f.size() != 8 || f[0] != "place" || f[1] != control.role)
            continue;
        // The description counts only when the control asked for has no name.
        if (control.name.empty() ? f[3] != control.description : f[2] != control.name)
            continue;
        const Geometry g{std::atoi(f[4].c_str()), std::atoi(f[5].c_str()), std::atoi(f[6].c_str()),
                         std::atoi(f[7].c_str())};
        // An entry without extents offers no point to click, and one partly outside belongs to
        // another window, so the search goes on.
        if (g.width > 0 && g.height > 0 && contains(window, g))
            return g;
    }
    std::fprintf(
        stderr, "no %s '%s' in the window's accessibility tree:\n%s\n", control.role.c_str(),
        (control.name.empty() ? control.description : control.name).c_str(), places.c_str());
    return std::nullopt;
}

}  // namespace e2e
