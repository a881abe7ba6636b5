/*
 * Gets the X connection through the application object, null when either is missing.
 */
#include "ui/widgets/x11_connection.h"

#include <QGuiApplication>

xcb_connection_t* x11Connection()
{
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
