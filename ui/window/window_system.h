#pragma once

#include "ui/widgets/wayland_platform.h"

class QWidget;

// Makes a window just shown again the widgets' active window when the window system still counts it
// as the focused one. On X11 a window that hides keeps that place for a moment, in case the focus
// comes straight back, while the widgets let go of it at once; shown again within that moment, it
// gets the focus back with no change for the widgets to hear of, and keys would then reach it with
// no focused control.
void rejoinFocusedWindow(QWidget& window);
