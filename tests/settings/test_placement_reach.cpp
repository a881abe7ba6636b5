/*
 * Checks titleBarReachable() against a table of window places: given the left and top of a title
 * bar, its size and the screens, does enough of the bar show for a user to take hold of it?
 * Several rows come in pairs one pixel apart, so the limit is pinned from both sides. A second
 * test covers bars too narrow to show the usual stretch.
 */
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

TEST(TitleBarReachable, AGraspableStretchOfTheBarOnTheScreensKeepsThePlace)
{
    // At left 976 the bar shows columns 976 to 1023, which is 48 pixels, and passes; at 977 it
    // shows 47 and fails. One visible row is enough in height. The stretch must be unbroken:
    // across the gap of 10 pixels, 30 + 20 = 50 pixels show, more than 48, and the place is still
    // refused.
    const ReachCase cases[] = {
        {"designed place", 118, 114, one, true},
        {"top-left corner", 0, 0, one, true},
        {"right edge just fits", 1024 - width, 300, one, true},
        {"half past the right edge", 700, 300, one, true},
        {"48 pixels left at the right edge", 1024 - 48, 300, one, true},
        {"47 pixels left at the right edge", 1024 - 47, 300, one, false},
        {"48 pixels left at the left edge", 48 - width, 300, one, true},
        {"47 pixels left at the left edge", 47 - width, 300, one, false},
        {"one row of the bar above the bottom edge", 300, 767, one, true},
        {"the bar just below the bottom edge", 300, 768, one, false},
        {"one row of the bar below the top edge", 300, 1 - bar, one, true},
        {"the bar just above the top edge", 300, -bar, one, false},
        {"off the bottom right corner", 1500, 900, one, false},
        {"beyond any screen", 2147483000, 2147483000, one, false},
        {"far to the left", INT_MIN, 300, one, false},
        {"on the second screen, below the first one's height", 1500, 900, two, true},
        {"across both screens", 900, 300, two, true},
        {"across both screens, below the first one's height", 900, 770, two, true},
        {"30 pixels on each of two screens side by side", 1024 - 30, 300,
         std::vector<QRect>{QRect(0, 0, 1024, 768), QRect(1024, 0, 30, 768)}, true},
        {"30 pixels on each of two screens with a gap between",
         1024 - 30,
         300,
         {QRect(0, 0, 1024, 768), QRect(1034, 0, 20, 768)},
         false},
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

// A window narrower than the grasp is taken by the whole of its bar.
TEST(TitleBarReachable, ABarNarrowerThanTheGraspNeedsAllOfItsWidth)
{
    // A bar of 30 at left 994 ends on column 1023, the last of the screen; one pixel further, 29
    // of its 30 show.
    EXPECT_TRUE(titleBarReachable(1024 - 30, 300, 30, bar, one));
    EXPECT_FALSE(titleBarReachable(1024 - 29, 300, 30, bar, one));
    // A bar without any size is judged as a point: the last pixel of the screen passes, the next
    // column does not.
    EXPECT_TRUE(titleBarReachable(1023, 767, 0, 0, one));
    EXPECT_FALSE(titleBarReachable(1024, 767, 0, 0, one));
}

}  // namespace
