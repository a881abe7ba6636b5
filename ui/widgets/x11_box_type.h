#pragma once

class QWidget;

// Openbox offers minimising to every window but menus and toolbars, whatever its Motif hints ask,
// and draws the buttons for it: under openbox `box` says, each time it is shown, that it is a
// toolbar, which openbox frames with a title and a close box only. Other window managers keep the
// type the box's flags give.
void keepCloseBoxOnlyUnderOpenbox(QWidget& box);
