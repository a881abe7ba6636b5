#include "conversion/slider_model.h"

// Limits come from a settings file that may have been edited by hand, so every sum is made in
// 64 bits: max − increment must not wrap around for extreme 32-bit values.

SliderModel::SliderModel(std::int32_t minValue, std::int32_t maxValue, std::int32_t increment,
                         std::int32_t value)
    : min_(minValue),
      max_(maxValue),
      increment_(increment),
      value_(value)
{
}

void SliderModel::setMinValue(std::int32_t v)
{
    if (v == min_ || std::int64_t{v} > std::int64_t{max_} - increment_)
        return;
    min_ = v;
}

void SliderModel::setMaxValue(std::int32_t v)
{
    if (v == max_ || std::int64_t{v} < std::int64_t{min_} + increment_)
        return;
    max_ = v;
}

void SliderModel::setIncrement(std::int32_t v)
{
    if (v <= 0 || v == increment_)
        return;
    increment_ = v;
    setValue(value_);
}

void SliderModel::setValue(std::int32_t v)
{
    setValueWide(v);
}

void SliderModel::setValueWide(std::int64_t v)
{
    if (v > max_)
        v = max_;
    if (v < min_)
        v = min_;
    const auto stored = static_cast<std::int32_t>(v);
    if (stored == value_)
        return;
    value_ = stored;
    if (onChange)
        onChange();
}

void SliderModel::stepForward()
{
    setValueWide(std::int64_t{increment_} * (value_ / increment_ + 1));
}

void SliderModel::stepBackward()
{
    setValueWide(std::int64_t{increment_} * (value_ / increment_ - 1));
}

void SliderModel::goToMin()
{
    setValueWide(min_);
}

void SliderModel::goToMax()
{
    setValueWide(max_);
}
