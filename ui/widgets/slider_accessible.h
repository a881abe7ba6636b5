#pragma once
#include "ui/widgets/stepped_control_accessible.h"

class SliderWidget;

// What assistive technology reads of a slider: its value within the range and its step; increase
// and decrease act as the Right and Left keys do.
class SliderAccessible : public SteppedControlAccessible {
public:
    explicit SliderAccessible(SliderWidget* slider);

    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    void step(int direction) override;
    Qt::Key stepKey(int direction) const override;

private:
    SliderWidget* slider() const;
};
