/*
 * Presents the amount display as static text whose accessible name, unless one was set on the
 * widget, is the text it shows.
 */
#include "amount_display_accessible.h"

#include "amount_display.h"

AmountDisplayAccessible::AmountDisplayAccessible(AmountDisplay* display)
    : QAccessibleWidget(display, QAccessible::StaticText)
{
}

QString AmountDisplayAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<AmountDisplay*>(widget())->text();
    return QAccessibleWidget::text(t);
}
