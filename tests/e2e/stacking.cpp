#include "tests/e2e/stacking.h"

#include <algorithm>
#include <regex>
#include <vector>

#include "tests/e2e/x_query.h"

namespace e2e {

bool keptAbove(const std::string& display, WindowId window)
{
    const std::vector<std::string> states = netWmState(display, window);
    return std::find(states.begin(), states.end(), "_NET_WM_STATE_ABOVE") != states.end();
}

bool stackedAbove(const std::string& display, WindowId upper, WindowId lower)
{
    const auto reply =
        runCommand({"xprop", "-display", display, "-root", "_NET_CLIENT_LIST_STACKING"}, {}, 5s);
    std::vector<WindowId> order;
    static const std::regex id("0x[0-9a-fA-F]+");
    for (std::sregex_iterator it(reply.out.begin(), reply.out.end(), id), end; it != end; ++it)
        order.push_back(std::stoul((*it).str(), nullptr, 16));
    const auto up = std::find(order.begin(), order.end(), upper);
    const auto low = std::find(order.begin(), order.end(), lower);
    return up != order.end() && low != order.end() && up > low;
}

CoverResult coverWith(const XSession& session, const Desktop& desktop, WindowId other, Point at)
{
    CoverResult result;
    result.before = colourOnScreen(session, at);
    // The other window's client area a little above and left of the point; the window manager
    // may move it by its frame, which the next move makes up for, and on a busy machine it may
    // take the move after xdotool has seen the window's last place.
    const Point wanted{at.x - 20, at.y - 10};
    const auto covers = [&] {
        const Geometry o = desktop.geometry(other);
        return o.x <= at.x && at.x < o.x + o.width && o.y <= at.y && at.y < o.y + o.height;
    };
    Point moveTo = wanted;
    for (int attempt = 0; attempt < 4 && !result.covered; ++attempt) {
        session.run({"xdotool", "windowmove", "--sync", std::to_string(other),
                     std::to_string(moveTo.x), std::to_string(moveTo.y)});
        result.covered = waitUntil(covers, 1s);
        const Geometry placed = desktop.geometry(other);
        moveTo = {moveTo.x + wanted.x - placed.x, moveTo.y + wanted.y - placed.y};
    }
    desktop.activate(other);
    result.after = colourOnScreen(session, at);
    return result;
}

}  // namespace e2e
