#include "ui/window/window_system.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

void rejoinFocusedWindow(QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (window.isVisible() && handle && QGuiApplication::focusWindow() == handle
        && QApplication::activeWindow() != &window)
        QApplication::setActiveWindow(&window);
}
