#include "ui/window/open_box.h"

#include <QApplication>
#include <QWidget>

namespace {

void unminimise(QWidget& window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
}

}  // namespace

QWidget* openBox()
{
    return QApplication::activeModalWidget();
}

void bringForward(QWidget& box)
{
    // Some window managers minimise the window a box belongs to together with the box.
    if (QWidget* owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
        owner && owner->isVisible())
        unminimise(*owner);
    unminimise(box);
    box.raise();
    box.activateWindow();
}
