#pragma once
#include <cstdint>
#include <functional>

// Integer range, step and value of one slider, with the setter rules the handlers rely on:
// refused limits are ignored, the value is clamped, and onChange runs only on a real change.
class SliderModel {
public:
    SliderModel(std::int32_t minValue, std::int32_t maxValue, std::int32_t increment,
                std::int32_t value);
    SliderModel(const SliderModel&) = delete;
    SliderModel& operator=(const SliderModel&) = delete;

    std::int32_t minValue() const { return min_; }
    std::int32_t maxValue() const { return max_; }
    std::int32_t increment() const { return increment_; }
    std::int32_t value() const { return value_; }

    void setMinValue(std::int32_t v);
    void setMaxValue(std::int32_t v);
    void setIncrement(std::int32_t v);
    void setValue(std::int32_t v);

    // The slider's own keys, acting only when no modifier is held.
    void stepForward();   // Right arrow: Increment × (Value div Increment + 1)
    void stepBackward();  // Left arrow: Increment × (Value div Increment − 1)
    void goToMin();       // Home
    void goToMax();       // End

    // The value-changed handler: ConversionModel::unitsSliderChange or hundredthsSliderChange.
    std::function<void()> onChange;

private:
    void setValueWide(std::int64_t v);

    std::int32_t min_;
    std::int32_t max_;
    std::int32_t increment_;
    std::int32_t value_;
};
