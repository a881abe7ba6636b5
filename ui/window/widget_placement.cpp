#include "ui/window/widget_placement.h"

#include "ui/widgets/centring.h"
#include "ui/window/window_system.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

WindowPlacement WidgetPlacement::placement() const
{
    WindowPlacement p;
    p.flags = 0;
    p.minPosition[0] = minPosition_[0];
    p.minPosition[1] = minPosition_[1];
    p.maxPosition[0] = maxPosition_[0];
    p.maxPosition[1] = maxPosition_[1];
    // A restore before the window was framed set the maximised position from an unknown frame (0):
    // it is minus the frame, so it follows the frame as it is known now.
    if (p.maxPosition[0] == 0 && p.maxPosition[1] == 0) {
        const QSize frame = frameThickness();
        p.maxPosition[0] = -frame.width();
        p.maxPosition[1] = -frame.height();
    }
    const QRect outer = window_.frameGeometry();
    p.normal[0] = outer.left();
    p.normal[1] = outer.top();
    p.normal[2] = outer.left() + outer.width();
    p.normal[3] = outer.top() + outer.height();
    return p;
}

void WidgetPlacement::setPlacement(const WindowPlacement& p)
{
    minPosition_[0] = p.minPosition[0];
    minPosition_[1] = p.minPosition[1];
    maxPosition_[0] = p.maxPosition[0];
    maxPosition_[1] = p.maxPosition[1];
    // A top-level widget's position is that of its frame.
    window_.move(p.normal[0], p.normal[1]);
}

void WidgetPlacement::leaveMinimised()
{
    // A window hidden while the window manager had it minimised would otherwise come back minimised
    // at its next show.
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
}

bool WidgetPlacement::isApplicationMinimised() const
{
    return window_.isMinimized();
}

QSize WidgetPlacement::screenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

std::vector<QRect> WidgetPlacement::screenGeometries() const
{
    std::vector<QRect> geometries;
    for (const QScreen* screen : QGuiApplication::screens())
        geometries.push_back(screen->geometry());
    return geometries;
}

int WidgetPlacement::titleBarHeight() const
{
    // Before the window manager has framed the window, the style's title bar stands in for its own.
    const int framed = window_.geometry().top() - window_.frameGeometry().top();
    return framed > 0 ? framed : window_.style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

QSize WidgetPlacement::frameThickness() const
{
    const QRect outer = window_.frameGeometry();
    const QRect inner = window_.geometry();
    return {inner.left() - outer.left(), outer.bottom() - inner.bottom()};
}

bool WidgetPlacement::reportsPlacement() const
{
    return !onWaylandPlatform();
}

void WidgetPlacement::centreOnScreen()
{
    window_.move(centredOnScreen(QRect(QPoint(), screenSize()), window_.frameGeometry().size()));
}
