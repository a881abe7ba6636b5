#include "ui/desktop/app_icon.h"

#include "ui/desktop/icon_pixels.h"
#include "ui/widgets/icon_request.h"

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
    const auto fit = std::find_if(pictures.begin(), pictures.end(),
                                  [wanted](const IconPixels& p) { return p.size >= wanted; });
    const IconPixels& picture = fit != pictures.end() ? *fit : pictures.back();
    QImage drawn(reinterpret_cast<const uchar*>(picture.pixels), picture.size, picture.size,
                 QImage::Format_ARGB32_Premultiplied);
    if (drawn.size() == size)
        return drawn;
    return drawn.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The icon is square: a request for another shape gets the square that fits it.
QSize squareWithin(const QSize& size)
{
    const int side = std::min(size.width(), size.height());
    return {side, side};
}

// Hands out the build's drawings as pixmaps, each made when first asked for, at the size of the
// device pixels they will cover, so that they stay crisp at any device scale.
class PictureEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QSize square = squareWithin(size);
        const auto key = quint64(quint32(square.width()));
        auto found = cache_.constFind(key);
        if (found != cache_.constEnd())
            return *found;
        QPixmap pixmap = square.isEmpty() ? QPixmap() : QPixmap::fromImage(pictureAt(square));
        cache_.insert(key, pixmap);
        return pixmap;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return atScale(requestedDevicePixels(size, scale), mode, state, scale);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return squareWithin(size);
    }

    // The notification area paints the icon into whatever place it is given: a square in its
    // middle, drawn on the device pixels it covers.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        QRect square(QPoint(), squareWithin(rect.size()));
        square.moveCenter(rect.center());
        const qreal scale = painter->device()->devicePixelRatio();
        painter->drawPixmap(square, atScale(square.size() * scale, mode, state, scale));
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
    // The drawing for `devicePixels`, of which `scale` make one of the program's pixels.
    QPixmap atScale(const QSize& devicePixels, QIcon::Mode mode, QIcon::State state, qreal scale)
    {
        QPixmap scaled = pixmap(devicePixels, mode, state);
        scaled.setDevicePixelRatio(scale);
        return scaled;
    }

    QHash<quint64, QPixmap> cache_;
};

}  // namespace

QIcon programIcon()
{
    static const QIcon icon(new PictureEngine);
    return icon;
}
