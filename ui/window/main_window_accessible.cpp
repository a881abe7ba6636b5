#include "ui/window/main_window_accessible.h"

#include "ui/window/main_window.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* mainWindowInterface(const QString&, QObject* object)
{
    // A plain top-level widget would read as a client area, not as the window it is.
    if (auto* window = qobject_cast<MainWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

}  // namespace

void installMainWindowAccessible()
{
    QAccessible::installFactory(mainWindowInterface);
}
