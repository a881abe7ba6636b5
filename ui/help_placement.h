#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Outer top-left that centres a window of outer size `form2Outer` over the outer rectangle
// `form1Outer`; halves round toward zero and the result is not kept on the screen.
inline QPoint centredOver(const QRect& form1Outer, const QSize& form2Outer)
{
    return {form1Outer.left() + (form1Outer.width() - form2Outer.width()) / 2,
            form1Outer.top() + (form1Outer.height() - form2Outer.height()) / 2};
}
