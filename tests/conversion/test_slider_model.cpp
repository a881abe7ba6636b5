/*
 * Checks the range rules of an integer slider that starts at 50 between 0 and 100 with increment
 * 1, counting its change notifications. Setting a limit leaves the value alone, even outside the
 * new range; setting the value or a new increment clamps it and notifies if it changed.
 */
#include "conversion/slider_model.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class Slider : public ::testing::Test {
protected:
    Slider()
    {
        slider.onChange = [this] { ++changes; };
    }

    SliderModel slider{0, 100, 1, 50};
    int changes = 0;
};

TEST_F(Slider, MinimumAboveMaximumLessIncrementIsIgnored)
{
    // The highest minimum accepted is maximum less increment, 100 - 1 = 99.
    slider.setMinValue(100);
    EXPECT_EQ(slider.minValue(), 0);
    slider.setMinValue(99);
    EXPECT_EQ(slider.minValue(), 99);
    EXPECT_EQ(slider.value(), 50);  // left outside the new range
    EXPECT_EQ(changes, 0);
}

TEST_F(Slider, MaximumBelowMinimumPlusIncrementIsIgnored)
{
    slider.setMinValue(10);
    slider.setMaxValue(10);
    EXPECT_EQ(slider.maxValue(), 100);
    slider.setMaxValue(11);
    EXPECT_EQ(slider.maxValue(), 11);
    EXPECT_EQ(slider.value(), 50);
    EXPECT_EQ(changes, 0);
}

TEST_F(Slider, ValueIsClampedAndReportedOnlyWhenItChanges)
{
    slider.setValue(500);
    EXPECT_EQ(slider.value(), 100);
    slider.setValue(1000);
    EXPECT_EQ(changes, 1);
    slider.setValue(-3);
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(changes, 2);
    slider.setValue(7);
    EXPECT_EQ(slider.value(), 7);  // not rounded to the increment
    EXPECT_EQ(changes, 3);
}

TEST_F(Slider, NewIncrementSetsTheValueAgain)
{
    slider.setMaxValue(40);  // value 50 now lies above the range
    // Zero, negative and unchanged increments do nothing, so the value stays at 50. The change to
    // 5 sets the value again, which clamps it to 40 and notifies once.
    slider.setIncrement(0);
    slider.setIncrement(-2);
    slider.setIncrement(1);
    EXPECT_EQ(slider.value(), 50);
    EXPECT_EQ(changes, 0);
    slider.setIncrement(5);
    EXPECT_EQ(slider.increment(), 5);
    EXPECT_EQ(slider.value(), 40);
    EXPECT_EQ(changes, 1);
}

TEST_F(Slider, RefusesLimitsThatWouldWrapAround)
{
    SliderModel extreme{std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max(), 1, 0};
    // The highest minimum allowed is now max - max = 0 and the lowest maximum min + max = -1.
    // Testing the first limit as minimum + increment would overflow.
    extreme.setIncrement(std::numeric_limits<std::int32_t>::max());
    extreme.setMinValue(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(extreme.minValue(), std::numeric_limits<std::int32_t>::min());
    extreme.setMaxValue(std::numeric_limits<std::int32_t>::min() + 1);
    EXPECT_EQ(extreme.maxValue(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
