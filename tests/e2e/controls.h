#pragma once

#include <optional>
#include <string>

#include "tests/e2e/accessibility_bus.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/x_session.h"

namespace e2e {

// A control of the program as assistive tools know it: its role, in the words of its AT-SPI
// constant ("push button"), and its accessible name, or for a control named by what it shows (an
// amount) its description.
struct Control {
    std::string role;
    std::string name;
    std::string description;
};

// The extents of the showing control among the places the accessibility client lists ("places"),
// within `window` (a client area, as the program's other windows share its controls' names);
// nullopt, said on stderr with the places, when there is none.
std::optional<Geometry> findControl(const std::string& places, const Control& control,
                                    const Geometry& window);

// Finds the program's controls where a user's tools find them: in its accessibility tree, which
// the program, started with programEnvironment(), serves once an accessibility bus is there.
class ControlFinder {
public:
    explicit ControlFinder(const XSession& session) : session_(session) {}

    // For the program: its tree made whether or not a screen reader runs, as the tools that read
    // it ask.
    static EnvOverrides programEnvironment();

    // The extents on the screen of the showing control of the application named "Tarvelle" that
    // lies within `window` (a client area on the screen); nullopt, said on stderr with what the
    // tree holds, when there is none. The program's session bus is `sessionBus`: the first look
    // on it starts the accessibility bus there, as a desktop starts it, and the program takes it
    // up. Throws std::runtime_error when the accessibility bus does not come up.
    std::optional<Geometry> find(const Control& control, const Geometry& window,
                                 const std::string& sessionBus);

private:
    const XSession& session_;
    std::string sessionBus_;
    std::optional<AccessibilityBus> accessibilityBus_;
};

// Points of a control's extents for a click.
inline Point middleOf(const Geometry& g)
{
    return g.center();
}
// A spin button's arrows: its upper and lower halves.
inline Point upperHalfOf(const Geometry& g)
{
    return {g.x + g.width / 2, g.y + g.height / 4};
}
inline Point lowerHalfOf(const Geometry& g)
{
    return {g.x + g.width / 2, g.y + g.height * 3 / 4};
}
// The point of a slider's thumb at the lowest and at the highest value: the slider draws it half a
// thumb and the rail's margin in from its ends, 12 pixels below its top.
inline Point thumbAtLowestOf(const Geometry& slider)
{
    return {slider.x + 9, slider.y + 12};
}
inline Point thumbAtHighestOf(const Geometry& slider)
{
    return {slider.x + slider.width - 1 - 9, slider.y + 12};
}

}  // namespace e2e
