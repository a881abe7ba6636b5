#pragma once

#include <QtCore/qnamespace.h>

class QWidget;

// Presses the button of `window` whose caption underlines `letter` (Qt::Key_A to Qt::Key_Z), as Alt
// with that letter does: a caption of its own is clicked (a radio item chosen before it takes
// the focus, as its group's arrow keys do), and among several sharing the letter the focus
// moves on to the next. False when no shown, enabled caption has it.
// Qt acts on a caption's letter only with Alt held, and offers no public call that presses one.
bool pressCaption(QWidget& window, Qt::Key letter);
