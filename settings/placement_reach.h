#pragma once
#include <QRect>

#include <cstdint>
#include <vector>

// The width of title bar a mouse needs to take a window by it.
inline constexpr int graspableTitleBarWidth = 48;

// Whether a window whose outer top-left corner is at (left, top) can be taken by its title bar: of
// the bar, `titleBarHeight` pixels high across the outer width, an unbroken run of at least
// graspableTitleBarWidth pixels lies on the screens (one or several side by side), with some of its
// height. A window half off the screen keeps its place; one that could not be taken back from
// where it is does not. Coordinates may be anything a settings file holds. Without any screen to
// judge by, every place counts as reachable.
bool titleBarReachable(std::int64_t left, std::int64_t top, std::int64_t outerWidth,
                       int titleBarHeight, const std::vector<QRect>& screens);
