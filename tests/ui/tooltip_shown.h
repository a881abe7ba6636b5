#pragma once
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

// Sends the tooltip request a resting mouse makes and returns the tooltip then shown, if any.
inline QString tooltipShownFor(QWidget* w)
{
    // A hidden tip fades out for a while: take it away at once so that it cannot be read again.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel"))
            delete top;
    const QPoint at(2, 2);
    QHelpEvent event(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
