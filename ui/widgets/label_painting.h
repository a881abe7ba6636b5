#pragma once
#include "conversion/colours.h"

#include <QAccessible>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QString>

#include <cmath>

// Painting model values into labels, each change only when it is a real one.

inline QColor toQColor(Colour c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// How bright a colour looks, 0 to 1 (relative luminance of sRGB).
inline double luminance(const QColor& c)
{
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// Text on a background of its own colour (the amounts' yellow and lime green, which a dark palette
// does not change): of the palette's text and window colours, the one of higher contrast with it.
inline QColor textOn(const QColor& background, const QPalette& palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Window);
    const auto contrast = [&](const QColor& c) {
        const double a = luminance(c) + 0.05;
        const double b = luminance(background) + 0.05;
        return a > b ? a / b : b / a;
    };
    return contrast(text) >= contrast(window) ? text : window;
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
