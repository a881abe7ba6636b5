#pragma once

class QWindow;

// Asks the window manager to keep `window` above other windows, or to stop, with the X11 window
// state message; the window's flags stay as they are. Heard only for a mapped window. False when
// `window` is no X11 window yet.
bool askX11StaysOnTop(const QWindow& window, bool on);
