#pragma once
#include "settings/window_placement.h"

class QWidget;

// The placement of a fixed-size top-level widget on an X11 desktop. The windowing system has no
// placement flags or minimised position here: flags are 0 and the positions are kept as given.
// Under Wayland the window has no place it could read.
class WidgetPlacement : public PlacementHost {
public:
    explicit WidgetPlacement(QWidget& window) : window_(window) {}

    WindowPlacement placement() const override;
    void setPlacement(const WindowPlacement& placement) override;
    void leaveMinimised() override;
    bool isApplicationMinimised() const override;
    QSize screenSize() const override;
    std::vector<QRect> screenGeometries() const override;
    int titleBarHeight() const override;
    QSize frameThickness() const override;
    bool reportsPlacement() const override;

    // Places the window at the centre of the screen, by its outer size as far as it is known.
    void centreOnScreen();

private:
    QWidget& window_;
    std::int32_t minPosition_[2] = {-1, -1};
    std::int32_t maxPosition_[2] = {-1, -1};
};
