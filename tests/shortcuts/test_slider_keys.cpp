/*
 * Sends single key presses to a slider at 50 in 0..100 and checks both whether the press is
 * claimed and where the value ends up. A claimed key need not move the slider: Up and Down are
 * claimed and leave 50, while a press with a modifier is left unclaimed for others.
 */
#include "shortcuts/slider_keys.h"
#include "tests/common/key_names.h"

#include <gtest/gtest.h>

namespace {

TEST(SliderKeyDown, OwnKeysActOnlyWithoutModifiers)
{
    struct Case {
        QKeyCombination press;
        bool claimed;
        std::int32_t value;  // from 50 in 0..100
    };
    const Case cases[] = {
        {Qt::Key_Right, true, 51},
        {Qt::Key_Left, true, 49},
        {Qt::Key_Home, true, 0},
        {Qt::Key_End, true, 100},
        {Qt::Key_Up, true, 50},
        {Qt::Key_Down, true, 50},
        {Qt::AltModifier | Qt::Key_Right, false, 50},
        {Qt::ControlModifier | Qt::Key_Left, false, 50},
        {Qt::ShiftModifier | Qt::Key_Up, false, 50},
        {Qt::MetaModifier | Qt::Key_Down, false, 50},
        {Qt::GroupSwitchModifier | Qt::Key_Right, false, 50},
        {Qt::ControlModifier | Qt::Key_Home, false, 50},
        {Qt::ShiftModifier | Qt::Key_End, false, 50},
        {Qt::Key_PageUp, false, 50},
        {Qt::Key_PageDown, false, 50},
        {Qt::Key_Tab, false, 50},
        {Qt::Key_Escape, false, 50},
        {Qt::Key_F, false, 50},
    };
    for (const Case& c : cases) {
        // A new slider for each row, so that every expected value counts from 50: Right gives 50 +
        // 1 = 51.
        SliderModel slider{0, 100, 1, 50};
        EXPECT_EQ(isSliderKey(c.press), c.claimed) << keyName(c.press);
        EXPECT_EQ(sliderKeyDown(c.press, slider), c.claimed) << keyName(c.press);
        EXPECT_EQ(slider.value(), c.value) << keyName(c.press);
    }
}

}  // namespace
