#include "ui/widgets/spin_button_accessible.h"

#include "ui/widgets/spin_button.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

SpinButtonAccessible::SpinButtonAccessible(SpinButton* spin)
    : SteppedControlAccessible(spin, QAccessible::SpinBox)
{
}

SpinButton* SpinButtonAccessible::spin() const
{
    return static_cast<SpinButton*>(widget());
}

void* SpinButtonAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return SteppedControlAccessible::interface_cast(type);
}

QString SpinButtonAccessible::number() const
{
    return spin()->valueField() ? spin()->valueField()->text() : QString();
}

QString SpinButtonAccessible::text(QAccessible::Text t) const
{
    QLineEdit* field = spin()->valueField();
    if (t == QAccessible::Value && field)
        return field->text();
    // The arrows go by the name of the field they change.
    if (t == QAccessible::Name && spin()->accessibleName().isEmpty() && field)
        return field->accessibleName();
    // Its tooltip only repeats its name: what it has to say besides is told as it happens.
    if (t == QAccessible::Description)
        return spin()->accessibleDescription();
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
SpinButtonAccessible::relations(QAccessible::Relation match) const
{
    auto all = QAccessibleWidget::relations(match);
    // The arrows change what the field shows: the field is the one they control.
    if ((match & QAccessible::Controlled) && spin()->valueField())
        if (QAccessibleInterface* field =
                QAccessible::queryAccessibleInterface(spin()->valueField()))
            all.append({field, QAccessible::Controlled});
    return all;
}

void SpinButtonAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString SpinButtonAccessible::text(int startOffset, int endOffset) const
{
    const QString all = number();
    const int start = std::clamp(startOffset, 0, int(all.size()));
    const int end = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, start, int(all.size()));
    return all.mid(start, end - start);
}

int SpinButtonAccessible::characterCount() const
{
    return int(number().size());
}

QRect SpinButtonAccessible::characterRect(int) const
{
    // The number is shown by the field beside the arrows.
    QLineEdit* field = spin()->valueField();
    return field ? QRect(field->mapToGlobal(QPoint(0, 0)), field->size()) : QRect();
}

int SpinButtonAccessible::offsetAtPoint(const QPoint&) const
{
    return -1;
}

QString SpinButtonAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QVariant SpinButtonAccessible::currentValue() const
{
    bool ok = false;
    const int value = spin()->valueField() ? spin()->valueField()->text().toInt(&ok) : 0;
    return ok ? QVariant(value) : QVariant();
}

void SpinButtonAccessible::setCurrentValue(const QVariant& value)
{
    const auto wanted = wantedValue(value);
    if (!wanted)
        return;
    const long target =
        std::lround(std::clamp(*wanted, double(spin()->minimum()), double(spin()->maximum())));
    // Click by click, as a user would: each runs the arrow's handler; a click that changes nothing
    // (a field that does not hold a number) ends it.
    for (int guard = spin()->maximum() - spin()->minimum(); guard >= 0; --guard) {
        const QVariant now = currentValue();
        if (!now.isValid() || now.toInt() == target)
            return;
        spin()->click(now.toInt() < target ? SpinButton::Arrow::Up : SpinButton::Arrow::Down);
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

void SpinButtonAccessible::step(int direction)
{
    spin()->click(direction > 0 ? SpinButton::Arrow::Up : SpinButton::Arrow::Down);
}

Qt::Key SpinButtonAccessible::stepKey(int direction) const
{
    return direction > 0 ? Qt::Key_Up : Qt::Key_Down;
}
