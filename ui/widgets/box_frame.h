#pragma once
#include <Qt>

// The frame of the program's boxes and of its help window: a title with a close box, nothing else.
// Window managers that read the Motif hints then offer no minimising or maximising. KWin ignores
// those two hints and offers both to every normal or dialog window, so the boxes are tool windows
// (_NET_WM_WINDOW_TYPE_UTILITY), which it offers neither over a window that is shown; being
// transient, they stay above the window they belong to.
inline constexpr Qt::WindowFlags boxFrame =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
