/*
 * Answers name and description requests from the display's current text and description, but only
 * while the widget's own accessibleName or accessibleDescription is empty; a text set there takes
 * precedence.
 */
#include "ui/widgets/amount_display_accessible.h"

#include "ui/widgets/amount_display.h"

AmountDisplayAccessible::AmountDisplayAccessible(AmountDisplay* display)
    : QAccessibleWidget(display, QAccessible::StaticText)
{
}

QString AmountDisplayAccessible::text(QAccessible::Text t) const
{
    const auto* display = static_cast<AmountDisplay*>(widget());
    if (t == QAccessible::Name && display->accessibleName().isEmpty())
        return display->text();
    if (t == QAccessible::Description && display->accessibleDescription().isEmpty())
        return display->description();
    return QAccessibleWidget::text(t);
}
