#include "ui/widgets/focus_frame.h"

#include "ui/widgets/fusion_style.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QWidget>

void paintFocusFrame(QPainter& painter, const QWidget& control)
{
    if (isFusion(*control.style())) {
        // Fusion draws its focus frame only after a key has moved the focus, as a tint: the
        // designed dotted rectangle stands in for it, so the focus shows from the first activation
        // on.
        painter.save();
        painter.setPen(QPen(control.palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(control.rect().adjusted(2, 2, -3, -3));
        painter.restore();
        return;
    }
    QStyleOptionFocusRect option;
    option.initFrom(&control);
    option.rect = control.rect().adjusted(2, 2, -2, -2);
    // These controls show their focus whether a key or the mouse gave it.
    option.state |= QStyle::State_KeyboardFocusChange;
    option.backgroundColor = control.palette().color(control.backgroundRole());
    control.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &control);
}
