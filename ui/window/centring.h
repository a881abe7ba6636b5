#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

// Outer top-left that centres a window of outer size `form2Outer` over the outer rectangle
// `form1Outer`; halves round toward zero and the result is not kept on the screen.
inline QPoint centredOver(const QRect& form1Outer, const QSize& form2Outer)
{
    return {form1Outer.left() + (form1Outer.width() - form2Outer.width()) / 2,
            form1Outer.top() + (form1Outer.height() - form2Outer.height()) / 2};
}

// Outer top-left that centres a window of outer size `outer` on `screen`; a window larger than the
// screen keeps its top-left corner on it.
inline QPoint centredOnScreen(const QRect& screen, const QSize& outer)
{
    return {screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.top() + std::max(0, (screen.height() - outer.height()) / 2)};
}
