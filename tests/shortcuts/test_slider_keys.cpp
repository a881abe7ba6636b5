#include "shortcuts/slider_keys.h"
#include "tests/common/key_names.h"

#include <gtest/gtest.h>

namespace {

TEST(SliderKeyDown, ClaimsTheArrowsWhateverTheModifiers)
{
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        for (Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::MetaModifier),
              Qt::KeyboardModifiers(Qt::GroupSwitchModifier)}) {
            SliderModel slider{0, 100, 1, 50};
            EXPECT_TRUE(sliderKeyDown(modifiers | key, slider)) << keyName(modifiers | key);
        }
    }
}

TEST(SliderKeyDown, MovesOnlyWithoutModifiers)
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
        {Qt::AltModifier | Qt::Key_Right, true, 50},
        {Qt::ControlModifier | Qt::Key_Left, true, 50},
        {Qt::ControlModifier | Qt::Key_Home, false, 50},
        {Qt::ShiftModifier | Qt::Key_End, false, 50},
        {Qt::Key_PageUp, false, 50},
        {Qt::Key_F, false, 50},
    };
    for (const Case& c : cases) {
        SliderModel slider{0, 100, 1, 50};
        EXPECT_EQ(sliderKeyDown(c.press, slider), c.claimed) << keyName(c.press);
        EXPECT_EQ(slider.value(), c.value) << keyName(c.press);
    }
}

TEST(IsSliderKey, TheArrowsHomeAndEnd)
{
    for (Qt::Key key :
         {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End})
        EXPECT_TRUE(isSliderKey(key)) << keyName(key);
    for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Tab, Qt::Key_F, Qt::Key_Escape})
        EXPECT_FALSE(isSliderKey(key)) << keyName(key);
}

}  // namespace
