#pragma once
#include <QRect>

#include <cstdint>
#include <vector>

// Whether a window whose outer top-left corner is at (left, top) can be taken by its title bar: the
// bar, `titleBarHeight` pixels high across the outer width, lies wholly on the screens (one or
// several side by side). A bar cut by an edge, however little of it is missing, is out of reach,
// and a stored place is then not worth keeping. Coordinates may be anything a settings file holds.
// Without any screen to judge by, every place counts as reachable.
bool titleBarReachable(std::int64_t left, std::int64_t top, std::int64_t outerWidth,
                       int titleBarHeight, const std::vector<QRect>& screens);
