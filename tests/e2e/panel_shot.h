#pragma once

#include <optional>

#include "tests/e2e/desktop.h"
#include "tests/e2e/x_session.h"

namespace e2e {

// A colour of a screen's pixels, 8 bits each.
struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The middle of what `window` (a panel) shows in `colour`, give or take a little for the edges'
// blending, in screen coordinates: the centre of its pixels of that colour in a shot of it; nullopt
// when it shows too few of them to be an icon.
std::optional<Point> findColourIn(const XSession& session, WindowId window, Colour colour);

// The same within an area of the whole screen, for a panel that is no X window of the session.
std::optional<Point> findColourOnScreen(const XSession& session, Geometry area, Colour colour);
// The colour the screen shows at `at`, as the user sees it; nullopt when no shot could be taken.
std::optional<Colour> colourOnScreen(const XSession& session, Point at);
bool near(Colour a, Colour b);

}  // namespace e2e
