/*
 * Searches the standard application folders for tarvelle.desktop on each call, and falls back on
 * the window's title.
 */
#include "ui/desktop/desktop_entry.h"

#include "ui/window/window_texts.h"

#include <QStandardPaths>

QString desktopEntryName()
{
    QString installed = QStringLiteral("tarvelle");
    if (!QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                installed + QLatin1String(".desktop"))
             .isEmpty())
        return installed;
    return windowTexts::title;
}
