/*
 * Presents a spin button to assistive technology as a spin box whose value lives in another
 * widget, the field returned by valueField(). Name and value are read from that field at each
 * request, so no copy is kept here that could go stale. Changes go the other way through click()
 * on the arrows: doAction() makes one click, setCurrentValue() as many as it takes, reading
 * currentValue() again after each. A null field is allowed for and leaves the value invalid.
 */
#include "spin_button_accessible.h"

#include "spin_button.h"

#include <QKeySequence>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdlib>

SpinButtonAccessible::SpinButtonAccessible(SpinButton* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

SpinButton* SpinButtonAccessible::spin() const
{
    return static_cast<SpinButton*>(widget());
}

void* SpinButtonAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result travels as void*, so the cast must pick the value-interface base itself: with two
    // bases, a plain this would point at the wrong one.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString SpinButtonAccessible::text(QAccessible::Text t) const
{
    QLineEdit* field = spin()->valueField();
    if (t == QAccessible::Value && field)
        return field->text();
    // The arrows go by the name of the field they change.
    if (t == QAccessible::Name && spin()->accessibleName().isEmpty() && field)
        return field->accessibleName();
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
SpinButtonAccessible::relations(QAccessible::Relation match) const
{
    auto all = QAccessibleWidget::relations(match);
    // The arrows change what the field shows.
    if ((match & QAccessible::Controller) && spin()->valueField())
        if (QAccessibleInterface* field = QAccessible::queryAccessibleInterface(spin()->valueField()))
            all.append({field, QAccessible::Controller});
    return all;
}

QVariant SpinButtonAccessible::currentValue() const
{
    bool ok = false;
    // Text that is not a whole number, such as "12,5" or an empty field, gives an invalid QVariant
    // instead of a misleading 0.
    const int value = spin()->valueField() ? spin()->valueField()->text().toInt(&ok) : 0;
    return ok ? QVariant(value) : QVariant();
}

void SpinButtonAccessible::setCurrentValue(const QVariant& value)
{
    bool ok = false;
    const double wanted = value.toDouble(&ok);
    // NaN would pass through the clamp unchanged and has no meaningful rounding; an infinity is
    // simply clamped to an end of the range.
    if (!ok || std::isnan(wanted))
        return;
    // With a range of 0 to 10, a request for 12.7 becomes 10 and one for 3.5 becomes 4.
    const long target = std::lround(std::clamp(wanted, double(spin()->minimum()), double(spin()->maximum())));
    // Click by click, as a user would: each runs the arrow's handler; a click that changes nothing
    // (a field that does not hold a number) ends it.
    for (int guard = spin()->maximum() - spin()->minimum(); guard >= 0; --guard) {
        const QVariant now = currentValue();
        if (!now.isValid() || now.toInt() == target)
            return;
        spin()->click(now.toInt() < target ? SpinButton::Arrow::Up : SpinButton::Arrow::Down);
        // An unchanged value means further clicks would not help either. The guard bounds the loop
        // besides: a range of 0 to 10 allows 11 rounds, ten clicks and a last check.
        if (currentValue() == now)
            return;
    }
}

QVariant SpinButtonAccessible::maximumValue() const
{
    return spin()->maximum();
}

QVariant SpinButtonAccessible::minimumValue() const
{
    return spin()->minimum();
}

QVariant SpinButtonAccessible::minimumStepSize() const
{
    return 1;
}

QStringList SpinButtonAccessible::actionNames() const
{
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
}

void SpinButtonAccessible::doAction(const QString& actionName)
{
    if (actionName == increaseAction())
        spin()->click(SpinButton::Arrow::Up);
    else if (actionName == decreaseAction())
        spin()->click(SpinButton::Arrow::Down);
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList SpinButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == increaseAction())
        return {QKeySequence(Qt::Key_Up).toString(QKeySequence::NativeText)};
    if (actionName == decreaseAction())
        return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
