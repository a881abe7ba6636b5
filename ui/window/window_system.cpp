#include "ui/window/window_system.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

void rejoinFocusedWindow(QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!window.isVisible() || !handle || QGuiApplication::focusWindow() != handle
        || QApplication::activeWindow() == &window)
        return;
    // Deprecated since Qt 6.5 for QWidget::activateWindow(), which only asks the window system:
    // that sees no change of focus and reports none, so only this call tells the widgets.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&window);
    QT_WARNING_POP
}
