/*
 * Applies plain navigation keys to a slider and reports whether the key was claimed. A claimed key
 * need not change the value: Up and Down never do.
 */
#include "shortcuts/slider_keys.h"

namespace {

bool isArrow(int virtualKey)
{
    return virtualKey == vk::left || virtualKey == vk::right || virtualKey == vk::up
           || virtualKey == vk::down;
}

}  // namespace

bool isSliderKey(int virtualKey)
{
    return isArrow(virtualKey) || virtualKey == vk::home || virtualKey == vk::end;
}

bool sliderKeyDown(const KeyPress& press, SliderModel& slider)
{
    const bool arrow = isArrow(press.key);
    // Shift+Left is claimed without moving the slider, while Shift+Home is left unclaimed.
    if (press.shift != mods::none)
        return arrow;
    switch (press.key) {
    case vk::right:
        slider.stepForward();
        return true;
    case vk::left:
        slider.stepBackward();
        return true;
    case vk::home:
        slider.goToMin();
        return true;
    case vk::end:
        slider.goToMax();
        return true;
    default:
        return arrow;
    }
}
