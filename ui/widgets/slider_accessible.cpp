/*
 * Translates between Qt's accessibility value interface and a slider. Reads come straight from the
 * SliderModel; writes and steps go through the widget, so they run in its handler runner and
 * redraw the thumb as a user's action does.
 */
#include "ui/widgets/slider_accessible.h"

#include "ui/widgets/slider_widget.h"

#include "conversion/slider_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

SliderAccessible::SliderAccessible(SliderWidget* slider)
    : SteppedControlAccessible(slider, QAccessible::Slider)
{
}

SliderWidget* SliderAccessible::slider() const
{
    // The cast holds because the constructor accepts nothing but a SliderWidget.
    return static_cast<SliderWidget*>(widget());
}

QString SliderAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return QString::number(slider()->model().value());
    return QAccessibleWidget::text(t);
}

QVariant SliderAccessible::currentValue() const
{
    return slider()->model().value();
}

void SliderAccessible::setCurrentValue(const QVariant& value)
{
    const auto wanted = wantedValue(value);
    if (!wanted)
        return;
    // The value rule brings anything outside the range back into it.
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    // Clamping comes before the cast, as converting a double outside the integer's range is
    // undefined: 2.6 becomes 3, and 1e12 becomes 2147483647.
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    slider()->setValueAsUser(
        static_cast<std::int32_t>(std::clamp(std::round(*wanted), lowest, highest)));
}

QVariant SliderAccessible::maximumValue() const
{
    return slider()->model().maxValue();
}

QVariant SliderAccessible::minimumValue() const
{
    return slider()->model().minValue();
}

QVariant SliderAccessible::minimumStepSize() const
{
    return slider()->model().increment();
}

void SliderAccessible::step(int direction)
{
    // The same path as the keys: one step, clamped, recomputing only on a change.
    slider()->pressOwnKey(direction > 0 ? Qt::Key_Right : Qt::Key_Left);
}

// Names the key that step() presses, so the two must change together.
Qt::Key SliderAccessible::stepKey(int direction) const
{
    return direction > 0 ? Qt::Key_Right : Qt::Key_Left;
}
