#pragma once
#include <QIcon>

// The program icon (taskbar, window, notification area), from the drawings the build made of its
// vector picture; each size becomes a pixmap when first asked for.
// Not a QIcon read from a file: reading a picture loads every image-format plugin, and an SVG one
// its renderer, at start.
QIcon programIcon();
