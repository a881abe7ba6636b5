#pragma once
#include "ui/widgets/stepped_control_accessible.h"

class SpinButton;

// The spin button as assistive technology sees it: a spin box named and valued by the field whose
// number it changes, and controlling it; its text is that number, read-only, so that reviewing the
// window reads it beside the name. Increase and decrease click the arrows as the Up and Down keys
// do.
class SpinButtonAccessible : public SteppedControlAccessible, public QAccessibleTextInterface {
public:
    explicit SpinButtonAccessible(SpinButton* spin);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // QAccessibleTextInterface: the number, which cannot be selected or edited here.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    void step(int direction) override;
    Qt::Key stepKey(int direction) const override;

private:
    SpinButton* spin() const;
    QString number() const;
};
