#include "app_icon.h"

#include "icon_pixels.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// The drawing made by the build at the size asked for; a size it did not draw is scaled down
// from the next larger drawing, never up from a smaller one (except past the largest).
QImage pictureAt(const QSize& size)
{
    const std::span<const IconPixels> pictures = iconPictures();
    const int wanted = std::max(size.width(), size.height());
    const auto fit = std::find_if(pictures.begin(), pictures.end(), [wanted](const IconPixels& p) { return p.size >= wanted; });
    const IconPixels& picture = fit != pictures.end() ? *fit : pictures.back();
    const QImage drawn(reinterpret_cast<const uchar*>(picture.pixels), picture.size, picture.size,
                       QImage::Format_ARGB32_Premultiplied);
    if (drawn.size() == size)
        return drawn;
    return drawn.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Hands out the build's drawings as pixmaps, each made when first asked for.
class PictureEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const auto key = (quint64(quint32(size.width())) << 32) | quint32(size.height());
        auto found = cache_.constFind(key);
        if (found != cache_.constEnd())
            return *found;
        const QPixmap pixmap = size.isEmpty() ? QPixmap() : QPixmap::fromImage(pictureAt(size));
        cache_.insert(key, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    // What the window manager's icon property and the tray pick from; a window's icon property
    // carries every listed size, so the large ones are left to be asked for.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }

    QIconEngine* clone() const override { return new PictureEngine; }
    QString key() const override { return QStringLiteral("TarvellePicture"); }

private:
    QHash<quint64, QPixmap> cache_;
};

}  // namespace

QIcon programIcon()
{
    static const QIcon icon(new PictureEngine);
    return icon;
}
