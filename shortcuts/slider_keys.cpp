#include "shortcuts/slider_keys.h"

namespace {

bool isArrow(Qt::Key key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

bool isSliderKey(Qt::Key key)
{
    return isArrow(key) || key == Qt::Key_Home || key == Qt::Key_End;
}

bool sliderKeyDown(QKeyCombination press, SliderModel& slider)
{
    const bool arrow = isArrow(press.key());
    if (press.keyboardModifiers() != Qt::NoModifier)
        return arrow;
    switch (press.key()) {
    case Qt::Key_Right:
        slider.stepForward();
        return true;
    case Qt::Key_Left:
        slider.stepBackward();
        return true;
    case Qt::Key_Home:
        slider.goToMin();
        return true;
    case Qt::Key_End:
        slider.goToMax();
        return true;
    default:
        return arrow;
    }
}
