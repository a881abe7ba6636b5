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

// The limits' rules at their bounds, with a step of 5 so that "minus the increment" shows: a
// minimum up to maximum − increment and a maximum down to minimum + increment are taken, one past
// is refused, the present value is refused too; none of them touches the value.
TEST(SliderLimits, AreTakenUpToTheirBoundAndRefusedOnePast)
{
    struct Case {
        const char* name;
        bool minimum;  // else the maximum is set
        std::int32_t set;
        std::int32_t min;  // the limits afterwards, from 10..100
        std::int32_t max;
    };
    const Case cases[] = {
        {"minimum at maximum - increment", true, 95, 95, 100},
        {"minimum one past", true, 96, 10, 100},
        {"minimum at the maximum", true, 100, 10, 100},
        {"minimum one below maximum - increment", true, 94, 94, 100},
        {"minimum unchanged", true, 10, 10, 100},
        {"minimum far below", true, -2147483647 - 1, -2147483647 - 1, 100},
        {"maximum at minimum + increment", false, 15, 10, 15},
        {"maximum one past", false, 14, 10, 100},
        {"maximum at the minimum", false, 10, 10, 100},
        {"maximum one above minimum + increment", false, 16, 10, 16},
        {"maximum unchanged", false, 100, 10, 100},
        {"maximum far above", false, 2147483647, 10, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SliderModel slider{10, 100, 5, 50};
        int changes = 0;
        slider.onChange = [&] { ++changes; };
        c.minimum ? slider.setMinValue(c.set) : slider.setMaxValue(c.set);
        EXPECT_EQ(slider.minValue(), c.min);
        EXPECT_EQ(slider.maxValue(), c.max);
        EXPECT_EQ(slider.value(), 50);
        EXPECT_EQ(changes, 0);
    }
}

// The value at, just inside and just outside each limit, and far outside.
TEST(SliderValue, IsKeptWithinTheLimitsAndReportedOnlyWhenItChanges)
{
    struct Case {
        std::int32_t set;
        std::int32_t value;
    };
    const Case cases[] = {
        {9, 10},
        {10, 10},
        {11, 11},
        {99, 99},
        {100, 100},
        {101, 100},
        {-2147483647 - 1, 10},
        {-1, 10},
        {2147483647, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set to " << c.set);
        for (std::int32_t start : {10, 50, 100}) {
            SliderModel slider{10, 100, 1, start};
            int changes = 0;
            slider.onChange = [&] { ++changes; };
            slider.setValue(c.set);
            EXPECT_EQ(slider.value(), c.value) << "from " << start;
            EXPECT_EQ(changes, c.value == start ? 0 : 1) << "from " << start;
        }
    }
}

// The arrows step to the next multiple of the increment, the division truncating toward zero, then
// within the limits: from a negative value left by a settings file too.
TEST(SliderArrows, StepToTheNextMultipleOfTheIncrement)
{
    struct Case {
        std::int32_t value;
        std::int32_t forward;
        std::int32_t backward;
    };
    const Case cases[] = {
        {7, 10, 0},     {10, 15, 5}, {0, 5, -5},        {-7, 0, -10},
        {-10, -5, -15}, {-3, 5, -5}, {1000, 1000, 995}, {-1000, -995, -1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.value);
        SliderModel forward{-1000, 1000, 5, c.value};
        forward.stepForward();
        EXPECT_EQ(forward.value(), c.forward);
        SliderModel backward{-1000, 1000, 5, c.value};
        backward.stepBackward();
        EXPECT_EQ(backward.value(), c.backward);
    }
}

}  // namespace
