/*
 * Gives a focused slider its plain navigation keys; sliderKeyDown asks isSliderKey first, so both
 * agree on which presses are claimed.
 */
#include "shortcuts/slider_keys.h"

bool isSliderKey(QKeyCombination press)
{
    // The keypad flag counts as a modifier here, so a keypad arrow passes only once keyPress has
    // dropped that flag.
    if (press.keyboardModifiers() != Qt::NoModifier)
        return false;
    switch (press.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool sliderKeyDown(QKeyCombination press, SliderModel& slider)
{
    if (!isSliderKey(press))
        return false;
    switch (press.key()) {
    case Qt::Key_Right:
        slider.stepForward();
        break;
    case Qt::Key_Left:
        slider.stepBackward();
        break;
    case Qt::Key_Home:
        slider.goToMin();
        break;
    case Qt::Key_End:
        slider.goToMax();
        break;
    default:
        break;
    }
    return true;
}
