#pragma once
#include "colours.h"

#include <QAccessible>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QString>

// Painting model values into labels, each change only when it is a real one.

inline QColor toQColor(Colour c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline void setBackground(QLabel* label, Colour colour)
{
    // A new palette restyles the label: only for a real change of colour.
    const QColor wanted = toQColor(colour);
    if (label->palette().color(QPalette::Window) == wanted)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::Window, wanted);
    label->setPalette(p);
}

inline void setCaption(QLabel* label, const QString& text)
{
    if (label->text() != text) {
        label->setText(text);
        label->adjustSize();
        // A label names the control it is the buddy of: that control's name changed with it.
        if (label->buddy() && QAccessible::isActive()) {
            QAccessibleEvent event(label->buddy(), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

