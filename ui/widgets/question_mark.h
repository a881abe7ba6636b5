#pragma once
#include <QIcon>

class QAbstractButton;

// The help button's picture: a bold question mark of 16 × 13, in the button's own face made bold
// by a second stroke (so that no other font file is read at start-up), drawn as text at the
// device's resolution whenever the button is painted, so it stays crisp at any scale. Its colour is
// the button's text colour taken halfway toward the link colour: navy on the default palette,
// light blue on a dark one.
QIcon questionMarkIcon(const QAbstractButton& button);
