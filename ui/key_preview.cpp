#include "key_preview.h"

#include "main_window.h"

#include <QApplication>
#include <QKeyEvent>

KeyPreview::KeyPreview(MainWindow& form) : QObject(&form), form_(form)
{
    QApplication::instance()->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key travels up from the focused control to its parents when unused: act on its first
    // delivery only, and never on keys of another window (a modal one takes them all).
    QWidget* focus = QApplication::focusWidget();
    QWidget* first = focus ? focus : static_cast<QWidget*>(&form_);
    if (watched != first || first->window() != &form_)
        return false;
    form_.formKeyDown(*static_cast<QKeyEvent*>(event));
    return false;
}
