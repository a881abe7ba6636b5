#include "ui/widgets/framed_group_box.h"

#include "ui/widgets/fusion_style.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>

namespace {

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// The raster engine hands a fill or a stroke of 96 spans or more to a pool of threads, which it
// starts anew once they have idled for 30 s: in bands of 8 device rows every one stays on this
// thread (and is drawn sooner than by the pool). Bands end between whole device rows, so that each
// pixel is drawn once, as in one piece; at a fractional scale the frame is drawn whole.
int bandRows(qreal scale, int height)
{
    const int wholeScale = qRound(scale);
    if (wholeScale < 1 || !qFuzzyCompare(scale, qreal(wholeScale)))
        return height;
    return std::max(1, 8 / wholeScale);
}

}  // namespace

void FramedGroupBox::paintEvent(QPaintEvent* event)
{
    if (!isFusion(*style())) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);

    // Fusion's look: a faint shade of the text colour inside a light line of the shadow colour,
    // with softened corners, around the whole box, title included. Fusion's own frame rectangle
    // is not that: Qt 6.8 moved its top below the title (6.4 gave the whole box).
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(withAlpha(palette().color(QPalette::Shadow), 50));
    painter.setBrush(withAlpha(palette().color(QPalette::WindowText), 3));
    const QRectF outline = QRectF(rect()).adjusted(1.5, 1.5, -0.5, -0.5);
    const int rows = bandRows(devicePixelRatio(), height());
    for (int top = 0; top < height(); top += rows) {
        painter.setClipRect(QRect(0, top, width(), rows));
        painter.drawRoundedRect(outline, 2, 2);
    }
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);

    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
