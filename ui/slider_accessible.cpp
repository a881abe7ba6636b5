/*
 * Presents a SliderWidget to assistive tools as a slider with a readable and settable value. Reads
 * go straight to the widget's model, so nothing is cached here. Changes go through the widget
 * instead: a new value through setValueAsUser, a single step through pressOwnKey.
 */
#include "slider_accessible.h"

#include "slider_widget.h"

#include "key_event.h"
#include "slider_model.h"

#include <QKeySequence>

#include <algorithm>
#include <cmath>
#include <limits>

SliderAccessible::SliderAccessible(SliderWidget* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

SliderWidget* SliderAccessible::slider() const
{
    // The cast holds because the constructor accepts nothing but a SliderWidget.
    return static_cast<SliderWidget*>(widget());
}

void* SliderAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The value interface is a separate base class, so the pointer must be converted to it before
    // it becomes a void*.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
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
    bool ok = false;
    const double wanted = value.toDouble(&ok);
    // A NaN converts with ok set to true and would pass through the clamp, leaving the integer
    // cast undefined.
    if (!ok || std::isnan(wanted))
        return;
    // The value rule brings anything outside the range back into it.
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Clamped before the cast, as a double outside the 32-bit range has no defined conversion:
    // 1e12 becomes 2147483647, which the value rule then brings into the slider's range. Halves
    // round away from zero, so 2.5 gives 3.
    slider()->setValueAsUser(static_cast<std::int32_t>(std::clamp(std::round(wanted), lowest, highest)));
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

QStringList SliderAccessible::actionNames() const
{
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
}

void SliderAccessible::doAction(const QString& actionName)
{
    // The same path as the keys: one step, clamped, recomputing only on a change.
    if (actionName == increaseAction())
        slider()->pressOwnKey(KeyPress{vk::right, mods::none});
    else if (actionName == decreaseAction())
        slider()->pressOwnKey(KeyPress{vk::left, mods::none});
    else
        QAccessibleWidget::doAction(actionName);
}

// These keys must stay the ones that doAction presses.
QStringList SliderAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == increaseAction())
        return {QKeySequence(Qt::Key_Right).toString(QKeySequence::NativeText)};
    if (actionName == decreaseAction())
        return {QKeySequence(Qt::Key_Left).toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
