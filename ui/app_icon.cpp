#include "app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

QIcon renderIcon()
{
    QSvgRenderer renderer(QStringLiteral(":/images/tarvelle.svg"));
    QIcon icon;
    // One pixmap per common size, so that no size is scaled from another and blurred.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon programIcon()
{
    static const QIcon icon = renderIcon();
    return icon;
}
