#include "settings/placement_reach.h"

#include <algorithm>

namespace {

// A rectangle of screen pixels, right and bottom excluded, wide enough for any stored number.
struct Area {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;
};

// Appends what of `area` lies outside `cut`: up to four pieces.
void appendOutside(const Area& area, const Area& cut, std::vector<Area>& pieces)
{
    if (cut.left >= area.right || cut.right <= area.left || cut.top >= area.bottom
        || cut.bottom <= area.top) {
        pieces.push_back(area);
        return;
    }
    if (area.top < cut.top)
        pieces.push_back({area.left, area.top, area.right, cut.top});
    if (cut.bottom < area.bottom)
        pieces.push_back({area.left, cut.bottom, area.right, area.bottom});
    const std::int64_t top = std::max(area.top, cut.top);
    const std::int64_t bottom = std::min(area.bottom, cut.bottom);
    if (area.left < cut.left)
        pieces.push_back({area.left, top, cut.left, bottom});
    if (cut.right < area.right)
        pieces.push_back({cut.right, top, area.right, bottom});
}

}  // namespace

bool titleBarReachable(std::int64_t left, std::int64_t top, std::int64_t outerWidth,
                       int titleBarHeight, const std::vector<QRect>& screens)
{
    if (screens.empty())
        return true;
    // Cut every screen out of the bar; the bar is on the screens when nothing is left.
    std::vector<Area> uncovered{{left, top, left + std::max<std::int64_t>(outerWidth, 1),
                                 top + std::max(titleBarHeight, 1)}};
    for (const QRect& screen : screens) {
        const Area cut{screen.x(), screen.y(), std::int64_t(screen.x()) + screen.width(),
                       std::int64_t(screen.y()) + screen.height()};
        std::vector<Area> rest;
        for (const Area& area : uncovered)
            appendOutside(area, cut, rest);
        uncovered = std::move(rest);
    }
    return uncovered.empty();
}
