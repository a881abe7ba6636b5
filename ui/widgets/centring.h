#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

// Outer top-left that centres a window of outer size `dialogOuter` over the outer rectangle
// `ownerOuter`; halves round toward zero and the result is not kept on the screen.
inline QPoint centredOver(const QRect& ownerOuter, const QSize& dialogOuter)
{
    return {ownerOuter.left() + (ownerOuter.width() - dialogOuter.width()) / 2,
            ownerOuter.top() + (ownerOuter.height() - dialogOuter.height()) / 2};
}

// Outer top-left that centres a window of outer size `outer` on `screen`; a window larger than the
// screen keeps its top-left corner on it.
inline QPoint centredOnScreen(const QRect& screen, const QSize& outer)
{
    return {screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.top() + std::max(0, (screen.height() - outer.height()) / 2)};
}
