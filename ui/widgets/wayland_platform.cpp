#include "ui/widgets/wayland_platform.h"

#include <QGuiApplication>
#include <QString>

bool onWaylandPlatform()
{
    // "wayland", or "wayland-egl" when chosen by name.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
