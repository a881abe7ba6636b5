#pragma once
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

// The show commands a settings file stores (any other value it holds restores normal too).
enum class ShowCommand : std::uint8_t { Normal = 1, Minimised = 2 };

// A window's placement as it is stored: flags, minimised and maximised positions and the normal
// rectangle (outer left, top, right, bottom in screen pixels).
struct WindowPlacement {
    std::int32_t flags = 0;
    std::int32_t minPosition[2] = {-1, -1};
    std::int32_t maxPosition[2] = {-1, -1};
    std::int32_t normal[4] = {0, 0, 0, 0};  // left, top, right, bottom

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The fixed-size window whose placement the window storage restores and saves.
class PlacementHost {
public:
    virtual ~PlacementHost() = default;

    virtual WindowPlacement placement() const = 0;
    // Applied while the window is still hidden.
    virtual void setPlacement(const WindowPlacement& placement) = 0;
    // Before every show: a window the desktop had minimised when it was hidden comes back normal,
    // since a desktop with only the notification area would give no way back to it.
    virtual void leaveMinimised() = 0;
    // Whether the window manager has the window (or the application) minimised now.
    virtual bool isApplicationMinimised() const = 0;
    virtual QSize screenSize() const = 0;
    // Every screen's rectangle, in the coordinates of the placement.
    virtual std::vector<QRect> screenGeometries() const = 0;
    // The height of the title bar the window manager gives the window, or a likely one before that.
    virtual int titleBarHeight() const = 0;
    // Width and height of the window's frame, which the maximised position is set back to.
    virtual QSize frameThickness() const = 0;
    // Whether the windowing system tells the window where it is; where it does not, the stored
    // place is the one to keep.
    virtual bool reportsPlacement() const { return true; }
};
