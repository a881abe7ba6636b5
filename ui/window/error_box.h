#pragma once
#include <QString>

class QWidget;

// The text the error box shows: the message with a full stop added when it ends in a character
// that sorts above ".".
QString errorBoxText(const QString& message);

// The error box of an error that reached the window layer: error icon, one OK button, "Tarvelle";
// modal to `parent` only when one is given, so that the notification-area icon still answers.
void showErrorBox(QWidget* parent, const QString& message);

// The program's plain message box: no icon, one OK button, "Tarvelle", centred on the screen,
// and no input to the other windows until it is dismissed; to `window` only when one is given, so
// that the notification-area icon still answers.
void showMessageBox(const QString& text, QWidget* window = nullptr);

// Where an error goes when nobody is there to answer a box (the program ending on a signal or with
// the session): the error box's text on stderr, as the program writes every error there.
void reportOnStderr(const QString& message);
