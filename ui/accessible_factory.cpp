/*
 * Compares the class name the toolkit asks about with the meta-object names of three widgets and
 * wraps the object in a new interface of the matching kind; nullptr leaves another class to other
 * factories.
 */
#include "accessible_factory.h"

#include "amount_display.h"
#include "amount_display_accessible.h"
#include "slider_accessible.h"
#include "slider_widget.h"
#include "spin_button.h"
#include "spin_button_accessible.h"

#include <QAccessible>

QAccessibleInterface* ownWidgetInterface(const QString& className, QObject* object)
{
    // The name match is what makes each static_cast below valid.
    if (className == QLatin1String(SliderWidget::staticMetaObject.className()))
        return new SliderAccessible(static_cast<SliderWidget*>(object));
    if (className == QLatin1String(SpinButton::staticMetaObject.className()))
        return new SpinButtonAccessible(static_cast<SpinButton*>(object));
    if (className == QLatin1String(AmountDisplay::staticMetaObject.className()))
        return new AmountDisplayAccessible(static_cast<AmountDisplay*>(object));
    return nullptr;
}

void installAccessibleInterfaces()
{
    QAccessible::installFactory(ownWidgetInterface);
}
