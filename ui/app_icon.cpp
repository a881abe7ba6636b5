#include "app_icon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace {

// Draws the vector picture at exactly the size asked for, when first asked, so that no size is
// scaled from another and blurred, and start-up renders only what the desktop takes.
class PictureEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const auto key = (quint64(quint32(size.width())) << 32) | quint32(size.height());
        auto found = cache_.constFind(key);
        if (found != cache_.constEnd())
            return *found;
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), QIcon::Normal, QIcon::Off);
        painter.end();
        cache_.insert(key, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        if (!renderer_)
            renderer_ = std::make_unique<QSvgRenderer>(QStringLiteral(":/images/tarvelle.svg"));
        painter->setRenderHint(QPainter::Antialiasing);
        renderer_->render(painter, rect);
    }

    // What the window manager's icon property and the tray pick from; a window's icon property
    // carries every listed size, so the large ones are left to be drawn on demand.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }

    QIconEngine* clone() const override { return new PictureEngine; }
    QString key() const override { return QStringLiteral("TarvellePicture"); }

private:
    std::unique_ptr<QSvgRenderer> renderer_;
    QHash<quint64, QPixmap> cache_;
};

}  // namespace

QIcon programIcon()
{
    static const QIcon icon(new PictureEngine);
    return icon;
}
