#pragma once
#include "ui/widgets/stepped_control_accessible.h"

class SpinButton;

// The spin button as assistive technology sees it: a spin box named and valued by the field whose
// number it changes; increase and decrease click the arrows as the Up and Down keys do.
class SpinButtonAccessible : public SteppedControlAccessible {
public:
    explicit SpinButtonAccessible(SpinButton* spin);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    void step(int direction) override;
    Qt::Key stepKey(int direction) const override;

private:
    SpinButton* spin() const;
};
