#pragma once

#include <optional>
#include <string>

#include "tests/e2e/desktop.h"
#include "tests/e2e/panel_shot.h"
#include "tests/e2e/x_session.h"

namespace e2e {

// Whether the window manager keeps `window` of the X display above ordinary windows
// (_NET_WM_STATE_ABOVE).
bool keptAbove(const std::string& display, WindowId window);
// Whether `upper` comes after `lower` in the window manager's _NET_CLIENT_LIST_STACKING of the X
// display, which runs from the bottom to the top; false when either is not listed.
bool stackedAbove(const std::string& display, WindowId upper, WindowId lower);

// What the user sees of `window` once `other` is moved over a point of it and made the active
// window, as a click in it does: the colour the screen shows there, which is the window's own when
// the window stays above `other`. The point is one of the window's, on the screen.
struct CoverResult {
    std::optional<Colour> before;  // the window's own colour at the point, before `other` came
    std::optional<Colour> after;
    bool covered = false;  // `other` did come over the point
};
CoverResult coverWith(const XSession& session, const Desktop& desktop, WindowId other, Point at);

}  // namespace e2e
