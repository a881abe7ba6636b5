#include "ui/window/window_system.h"

#include <QGuiApplication>

bool onWaylandPlatform()
{
    // "wayland", or "wayland-egl" when chosen by name.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
