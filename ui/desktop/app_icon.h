#pragma once
#include <QIcon>

// The program icon (taskbar, window, notification area), rendered once from its vector picture.
QIcon programIcon();
