#include "ui/widgets/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget& window, std::function<bool(const QKeyEvent&)> handler)
    : QObject(&window),
      window_(window),
      handler_(std::move(handler))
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
    QWidget* first = focus ? focus : &window_;
    if (watched != first || first->window() != &window_)
        return false;
    return handler_(*static_cast<QKeyEvent*>(event));
}
