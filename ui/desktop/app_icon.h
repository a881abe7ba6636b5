#pragma once
#include <QIcon>

// The program icon (taskbar, window, notification area), from the drawings the build made of its
// vector picture; each size becomes a pixmap when first asked for.
QIcon programIcon();
