#include "slider_keys.h"

bool sliderKeyDown(const KeyPress& press, SliderModel& slider)
{
    const bool arrow = press.key == vk::left || press.key == vk::right || press.key == vk::up || press.key == vk::down;
    if (press.shift != mods::none)
        return arrow;
    switch (press.key) {
    case vk::right: slider.stepForward(); return true;
    case vk::left: slider.stepBackward(); return true;
    case vk::home: slider.goToMin(); return true;
    case vk::end: slider.goToMax(); return true;
    default: return arrow;
    }
}
