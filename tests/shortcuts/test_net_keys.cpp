/*
 * Plays key presses through the window's shortcuts and then through the focused slider, and checks
 * the resulting values and the number of recomputes. The fixture holds two slider models, the
 * focus and a counter that both models raise through their change callbacks. Because a press
 * passes through both stages, a key handled twice would show as a wrong value or count. The last
 * tests call sliderKeyDown directly to check which keys it claims.
 */
#include "shortcuts/slider_keys.h"
#include "shortcuts/window_shortcuts.h"

#include <gtest/gtest.h>

namespace {

// The two sliders as the window routes a key: the window decides first, then the focused slider
// gets the same key; each value change counts one recompute.
class TwoSliders : public testing::Test {
protected:
    // The arguments begin with the minimum and maximum and end with the value.
    SliderModel unitsSlider{0, 100, 1, 0};
    SliderModel hundredthsSlider{0, 99, 1, 0};
    SliderFocus focus = SliderFocus::units;
    int recomputes = 0;

    void SetUp() override
    {
        // The callbacks are set after construction and capture the fixture, which owns both models
        // and so lives as long as they do.
        unitsSlider.onChange = [this] { ++recomputes; };
        hundredthsSlider.onChange = [this] { ++recomputes; };
    }

    void scale(std::int32_t min, std::int32_t max, std::int32_t value)
    {
        // The maximum is raised before the minimum so that moving from 0..100 up to 101..1000
        // never puts the minimum above the maximum. The value comes last, once both bounds are in
        // place.
        unitsSlider.setMaxValue(max);
        unitsSlider.setMinValue(min);
        unitsSlider.setValue(value);
        // Cleared last, so that the setters above do not count as recomputes of the test.
        recomputes = 0;
    }

    void press(std::uint16_t key, std::uint8_t set = mods::none)
    {
        const KeyPress kp{key, set};
        // The shortcut is worked out from the slider values before the press; an action that is no
        // step leaves both models alone.
        applyStep(shortcutFor(kp, focus, unitsSlider, hundredthsSlider), unitsSlider,
                  hundredthsSlider);
        if (focus == SliderFocus::units)
            sliderKeyDown(kp, unitsSlider);
        else if (focus == SliderFocus::hundredths)
            sliderKeyDown(kp, hundredthsSlider);
    }
};

TEST_F(TwoSliders, PlainArrowsStepByOneHomeAndEndJumpToTheBounds)
{
    scale(0, 100, 50);
    press(vk::right);
    EXPECT_EQ(unitsSlider.value(), 51);
    press(vk::left);
    press(vk::left);
    EXPECT_EQ(unitsSlider.value(), 49);
    press(vk::end);
    EXPECT_EQ(unitsSlider.value(), 100);
    press(vk::home);
    EXPECT_EQ(unitsSlider.value(), 0);
    // Five presses, five changes: 51, 50, 49, 100 and 0.
    EXPECT_EQ(recomputes, 5);
}

TEST_F(TwoSliders, KeysAtTheBoundChangeNothingAndDoNotRecompute)
{
    scale(0, 100, 100);
    press(vk::right);
    press(vk::end);
    EXPECT_EQ(unitsSlider.value(), 100);

    scale(101, 1000, 101);
    // A step of ten from 101 would aim at 91, below the minimum, so the window refuses it; the
    // slider's own keys have no room either.
    press(vk::left, mods::alt);
    press(vk::left);
    press(vk::home);
    EXPECT_EQ(unitsSlider.value(), 101);
    EXPECT_EQ(recomputes, 0);
}

TEST_F(TwoSliders, CoarseStepThatWouldPassTheBoundIsIgnoredNotClamped)
{
    scale(0, 100, 95);
    // 95 + 10 is 105, past the maximum, and the value must not jump to 100 instead.
    press(vk::right, mods::alt);
    EXPECT_EQ(unitsSlider.value(), 95);
    EXPECT_EQ(recomputes, 0);
}

TEST_F(TwoSliders, ModifiedArrowMovesOnlyByTheFormStep)
{
    scale(101, 1000, 500);
    press(vk::right, mods::ctrl);
    // 601 here would mean that the slider had added its own step of one to the window's hundred.
    EXPECT_EQ(unitsSlider.value(), 600);
    press(vk::left, mods::alt);
    EXPECT_EQ(unitsSlider.value(), 590);
    EXPECT_EQ(recomputes, 2);
}

TEST_F(TwoSliders, HeldAltRightRepeatsUpToTheMaximumThenStops)
{
    // Starting from 0, ten presses reach 100; the other five would aim at 110 and are refused.
    for (int repeat = 0; repeat < 15; ++repeat)
        press(vk::right, mods::alt);
    EXPECT_EQ(unitsSlider.value(), 100);
    EXPECT_EQ(recomputes, 10);
}

TEST_F(TwoSliders, OtherCombinationsDoNothingOnEitherSlider)
{
    scale(0, 100, 50);
    hundredthsSlider.setValue(50);
    // Setting the start value has already raised the counter.
    recomputes = 0;
    for (SliderFocus f : {SliderFocus::units, SliderFocus::hundredths}) {
        focus = f;
        press(vk::home, mods::ctrl);
        press(vk::end, mods::shift);
        press(vk::home, mods::alt);
        press(vk::right, mods::ctrl | mods::alt);
        press(vk::left, mods::alt | mods::shift);
        press(vk::right, mods::other);
        press(vk::up);
        press(vk::down);
        press(vk::pageUp);
        press(vk::pageDown);
    }
    // These sets are steps on the units slider, so they are tried only with the hundredths slider
    // focused.
    focus = SliderFocus::hundredths;
    press(vk::right, mods::ctrl);
    press(vk::left, mods::shift);
    press(vk::right, mods::ctrl | mods::shift);
    EXPECT_EQ(unitsSlider.value(), 50);
    EXPECT_EQ(hundredthsSlider.value(), 50);
    EXPECT_EQ(recomputes, 0);
}

TEST_F(TwoSliders, HundredthsSliderStepsByTenWithAlt)
{
    focus = SliderFocus::hundredths;
    hundredthsSlider.setValue(89);
    recomputes = 0;
    press(vk::right, mods::alt);
    // 89 + 10 lands exactly on the maximum and is allowed; the next press would aim at 109.
    EXPECT_EQ(hundredthsSlider.value(), 99);
    press(vk::right, mods::alt);
    EXPECT_EQ(hundredthsSlider.value(), 99);
    press(vk::left, mods::alt);
    EXPECT_EQ(hundredthsSlider.value(), 89);
    EXPECT_EQ(unitsSlider.value(), 0);
    EXPECT_EQ(recomputes, 2);
}

TEST(SliderKeyDown, ClaimsTheArrowsWhateverTheSet)
{
    SliderModel slider{0, 100, 1, 50};
    // True means the slider has taken the key, which it does even for up and down or for sets that
    // do not move it.
    for (std::uint16_t key : {vk::left, vk::right, vk::up, vk::down})
        for (std::uint8_t set : {mods::none, mods::alt, mods::ctrl, mods::shift, mods::other})
            EXPECT_TRUE(sliderKeyDown({key, set}, slider)) << key << ' ' << int(set);
}

TEST(SliderKeyDown, UsesHomeAndEndOnlyWithoutModifiers)
{
    SliderModel slider{0, 100, 1, 50};
    // An unclaimed key must also leave the value at 50, which is checked before the plain End key
    // moves it to 100.
    EXPECT_FALSE(sliderKeyDown({vk::home, mods::ctrl}, slider));
    EXPECT_FALSE(sliderKeyDown({vk::end, mods::shift}, slider));
    EXPECT_FALSE(sliderKeyDown({vk::pageUp, mods::none}, slider));
    EXPECT_FALSE(sliderKeyDown({vk::f, mods::none}, slider));
    EXPECT_EQ(slider.value(), 50);
    EXPECT_TRUE(sliderKeyDown({vk::end, mods::none}, slider));
    EXPECT_EQ(slider.value(), 100);
}

}  // namespace
