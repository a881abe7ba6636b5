#pragma once
#include <QAccessibleWidget>

#include <optional>

// What the program's stepping controls (the sliders, the decimals spin button) share for assistive
// technology: a value interface, and increase and decrease actions that make one step exactly as
// the control's own key for it does.
class SteppedControlAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    SteppedControlAccessible(QWidget* control, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

protected:
    // One step up (+1) or down (−1), through the handler of the key that makes it.
    virtual void step(int direction) = 0;
    virtual Qt::Key stepKey(int direction) const = 0;

    // A value assistive technology asks for, when it is a number.
    static std::optional<double> wantedValue(const QVariant& value);
};
