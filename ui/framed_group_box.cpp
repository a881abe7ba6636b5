/*
 * Paints the group box in two passes: its own rounded frame, then the style's remaining parts over
 * it.
 */
#include "framed_group_box.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

void FramedGroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);

    // The style's look: a faint shade inside a light grey line with softened corners.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(117, 117, 117, 50));
    painter.setBrush(QColor(0, 0, 0, 3));
    // Half-pixel edges keep the line sharp: a frame 100 wide at 0 runs from 1.5 to 99.5.
    painter.drawRoundedRect(QRectF(frame).adjusted(1.5, 1.5, -0.5, -0.5), 2, 2);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Otherwise the style would draw its own frame too.
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
