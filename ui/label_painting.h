#pragma once
#include "colours.h"

#include <QAccessible>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QString>

#include <cstdlib>

// Painting model values into labels, each change only when it is a real one.

inline QColor toQColor(Colour c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Text on a background of its own colour (the amounts' yellow and lime green, which a dark palette
// does not change): of the palette's text and window colours, the one that stands out more.
inline QColor textOn(const QColor& background, const QPalette& palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Window);
    const int level = qGray(background.rgb());
    return std::abs(qGray(text.rgb()) - level) >= std::abs(qGray(window.rgb()) - level) ? text : window;
}

inline void setBackground(QLabel* label, Colour colour)
{
    // A new palette restyles the label: only for a real change of colour.
    const QColor wanted = toQColor(colour);
    if (label->palette().color(QPalette::Window) == wanted)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, textOn(wanted, label->parentWidget()->palette()));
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

