#pragma once
#include <QSize>

// The device pixels an icon engine's scaledPixmap() is to fill, from the size and scale Qt asked
// for: Qt before 6.8 gives that size in device pixels, Qt 6.8 and later in the program's own.
QSize requestedDevicePixels(const QSize& size, qreal scale);
