/*
 * Draws a question mark as text through an icon engine, so the picture is made afresh from the
 * button's font and palette at each request. A request for a pixmap ends in paint(), which also
 * serves direct painting. The QIcon owns the engine, while the engine only watches the button.
 */
#include "ui/widgets/question_mark.h"

#include "ui/widgets/icon_request.h"

#include <QAbstractButton>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace {

QColor halfway(const QColor& from, const QColor& to)
{
    // The added 1 rounds halves up: 0 and 255 give 128.
    return QColor((from.red() + to.red() + 1) / 2, (from.green() + to.green() + 1) / 2,
                  (from.blue() + to.blue() + 1) / 2);
}

class QuestionMarkEngine : public QIconEngine {
public:
    explicit QuestionMarkEngine(const QAbstractButton* button) : button_(button) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Copies of the icon can outlive the button; they then draw nothing.
        if (!button_)
            return;
        const QPalette::ColorGroup group =
            mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        const QPalette& palette = button_->palette();
        QFont font = button_->font();
        font.setPixelSize(13);
        painter->save();
        painter->setFont(font);
        painter->setPen(halfway(palette.color(group, QPalette::ButtonText),
                                palette.color(group, QPalette::Link)));
        for (const int shift : {0, 1})
            painter->drawText(rect.translated(shift, 0), Qt::AlignCenter, QStringLiteral("?"));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // The style asks for the picture at the device's scale: the text is laid on the device pixels
    // it covers.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        const QSize devicePixels = requestedDevicePixels(size, scale);
        QPixmap pixmap(devicePixels);
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap has undefined contents, so it is cleared before the text goes on.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // With the ratio set, the painter works in logical units, so the device size is divided
        // back: 32 × 26 at scale 2 gives a rectangle of 16 × 13.
        paint(&painter, QRect(QPoint(), (QSizeF(devicePixels) / scale).toSize()), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new QuestionMarkEngine(button_); }
    QString key() const override { return QStringLiteral("TarvelleQuestionMark"); }

private:
    QPointer<const QAbstractButton> button_;
};

}  // namespace

QIcon questionMarkIcon(const QAbstractButton& button)
{
    return QIcon(new QuestionMarkEngine(&button));
}
