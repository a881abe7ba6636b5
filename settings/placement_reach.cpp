/*
 * Cuts the title bar's rectangle against each screen, keeps the horizontal overlaps, then sweeps
 * them from left to right, merging those that meet, until one run is wide enough to grab. The
 * sweep relies on the overlaps being sorted by their left edge.
 */
#include "settings/placement_reach.h"

#include <algorithm>
#include <utility>

bool titleBarReachable(std::int64_t left, std::int64_t top, std::int64_t outerWidth,
                       int titleBarHeight, const std::vector<QRect>& screens)
{
    if (screens.empty())
        return true;
    const std::int64_t right = left + std::max<std::int64_t>(outerWidth, 1);
    const std::int64_t bottom = top + std::max(titleBarHeight, 1);
    // The stretches of the bar's width that lie on a screen with some of its height.
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;
    for (const QRect& screen : screens) {
        const std::int64_t screenRight = std::int64_t(screen.x()) + screen.width();
        const std::int64_t screenBottom = std::int64_t(screen.y()) + screen.height();
        if (std::max<std::int64_t>(top, screen.y()) >= std::min(bottom, screenBottom))
            continue;
        const std::int64_t from = std::max<std::int64_t>(left, screen.x());
        const std::int64_t to = std::min(right, screenRight);
        if (from < to)
            spans.emplace_back(from, to);
    }
    // Screens side by side join their stretches into one.
    std::sort(spans.begin(), spans.end());
    // A bar narrower than graspableTitleBarWidth needs its full width on screen: one 30 pixels
    // wide needs 30, not 48.
    const std::int64_t needed = std::min<std::int64_t>(graspableTitleBarWidth, right - left);
    std::int64_t runStart = 0;
    std::int64_t runEnd = 0;
    bool inRun = false;
    for (const auto& [from, to] : spans) {
        // Stretches 0 to 20 and 20 to 50 make one run of 50; a second one starting at 21 would
        // open a new run.
        if (!inRun || from > runEnd) {
            runStart = from;
            runEnd = to;
            inRun = true;
        } else {
            runEnd = std::max(runEnd, to);
        }
        if (runEnd - runStart >= needed)
            return true;
    }
    return false;
}
