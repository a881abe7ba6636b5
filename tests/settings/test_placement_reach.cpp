#include "settings/placement_reach.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// The main window framed by the test desktop's window manager: 429 pixels wide, a bar of 20.
constexpr int width = 429;
constexpr int bar = 20;
const std::vector<QRect> one{QRect(0, 0, 1024, 768)};
// A taller screen to the right of the first.
const std::vector<QRect> two{QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};

struct ReachCase {
    const char* name;
    std::int64_t left;
    std::int64_t top;
    std::vector<QRect> screens;
    bool reachable;
};

TEST(TitleBarReachable, WholeBarOnTheScreensOrNothing)
{
    const ReachCase cases[] = {
        {"designed place", 118, 114, one, true},
        {"top-left corner", 0, 0, one, true},
        {"right edge just fits", 1024 - width, 300, one, true},
        {"one pixel past the right edge", 1024 - width + 1, 300, one, false},
        {"bar just above the bottom edge, the rest below", 300, 768 - bar, one, true},
        {"one pixel of the bar below the bottom edge", 300, 768 - bar + 1, one, false},
        {"one pixel past the left edge", -1, 300, one, false},
        {"one pixel above the top edge", 300, -1, one, false},
        {"off the bottom right corner", 1500, 900, one, false},
        {"beyond any screen", 2147483000, 2147483000, one, false},
        {"far to the left", INT_MIN, 300, one, false},
        {"on the second screen, below the first one's height", 1500, 900, two, true},
        {"across both screens", 900, 300, two, true},
        {"across both screens, below the first one's height", 900, 760, two, false},
        {"mirrored screens", 118, 114, {QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)}, true},
        {"a screen left of the origin",
         -800,
         100,
         {QRect(-1280, 0, 1280, 1024), QRect(0, 0, 1024, 768)},
         true},
        {"no screen to judge by", 1500, 900, {}, true},
    };
    for (const ReachCase& c : cases)
        EXPECT_EQ(titleBarReachable(c.left, c.top, width, bar, c.screens), c.reachable) << c.name;
}

TEST(TitleBarReachable, BarOfNoSizeStillNeedsItsCornerOnAScreen)
{
    EXPECT_TRUE(titleBarReachable(1023, 767, 0, 0, one));
    EXPECT_FALSE(titleBarReachable(1024, 767, 0, 0, one));
}

}  // namespace
