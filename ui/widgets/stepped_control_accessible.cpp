/*
 * Gives controls that move in steps a shared accessible front: a value interface plus increase and
 * decrease actions added to the widget's own. Both actions end in step with +1 or -1, and stepKey
 * names the matching key, so a subclass supplies just the direction's meaning.
 */
#include "ui/widgets/stepped_control_accessible.h"

#include <QKeySequence>

#include <cmath>

SteppedControlAccessible::SteppedControlAccessible(QWidget* control, QAccessible::Role role)
    : QAccessibleWidget(control, role)
{
}

void* SteppedControlAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast selects the value interface's part of the object before the type is lost in the
    // void pointer.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QStringList SteppedControlAccessible::actionNames() const
{
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
}

void SteppedControlAccessible::doAction(const QString& actionName)
{
    if (actionName == increaseAction())
        step(+1);
    else if (actionName == decreaseAction())
        step(-1);
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList SteppedControlAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == increaseAction() || actionName == decreaseAction())
        return {QKeySequence(stepKey(actionName == increaseAction() ? +1 : -1))
                    .toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

std::optional<double> SteppedControlAccessible::wantedValue(const QVariant& value)
{
    bool ok = false;
    const double wanted = value.toDouble(&ok);
    // Infinity passes, so callers must clamp the result before converting it to an integer.
    if (!ok || std::isnan(wanted))
        return std::nullopt;
    return wanted;
}
