#pragma once
#include "ui/widgets/radio_group_box.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>

// The controls' values as the user meets them: a slider's value and range as assistive technology
// reads and sets them, a radio group's item as it shows checked and as a click chooses it.

inline QAccessibleValueInterface* valueInterfaceOf(QWidget* control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    QAccessibleValueInterface* value = face ? face->valueInterface() : nullptr;
    EXPECT_NE(value, nullptr) << "no value read out for " << control->objectName().toStdString();
    return value;
}

inline std::int32_t valueOf(QWidget* control)
{
    QAccessibleValueInterface* value = valueInterfaceOf(control);
    return value ? value->currentValue().toInt() : -1;
}

inline std::int32_t minimumOf(QWidget* control)
{
    QAccessibleValueInterface* value = valueInterfaceOf(control);
    return value ? value->minimumValue().toInt() : -1;
}

inline std::int32_t maximumOf(QWidget* control)
{
    QAccessibleValueInterface* value = valueInterfaceOf(control);
    return value ? value->maximumValue().toInt() : -1;
}

// Sets a slider's value the way a screen-reader user does, which moves it as a drag there does.
inline void setValueOf(QWidget* control, std::int32_t v)
{
    if (QAccessibleValueInterface* value = valueInterfaceOf(control))
        value->setCurrentValue(v);
}

// The item a radio group shows checked, -1 for none.
inline int checkedItem(RadioGroupBox* group)
{
    const QList<QAbstractButton*> items = group->items();
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return i;
    return -1;
}

// Clicks an item of a radio group with the mouse, on its round.
inline void clickItem(RadioGroupBox* group, int index)
{
    QAbstractButton* item = group->items().at(index);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
}
