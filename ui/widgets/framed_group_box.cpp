/*
 * Paints a group box in two passes under Fusion, the frame by hand and the rest through the style;
 * under other styles QGroupBox paints everything.
 */
#include "ui/widgets/framed_group_box.h"

#include "ui/widgets/fusion_style.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace {

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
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
    const QRect frame =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);

    // Fusion's look: a faint shade of the text colour inside a light line of the shadow colour,
    // with softened corners.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(withAlpha(palette().color(QPalette::Shadow), 50));
    painter.setBrush(withAlpha(palette().color(QPalette::WindowText), 3));
    // The half-pixel offsets centre the one-pixel pen on whole pixels: a frame 100 wide gets its
    // sides at 1.5 and 99.5, which keeps the straight lines sharp.
    painter.drawRoundedRect(QRectF(frame).adjusted(1.5, 1.5, -0.5, -0.5), 2, 2);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Title and contents remain for the style, drawn over the shade.
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
