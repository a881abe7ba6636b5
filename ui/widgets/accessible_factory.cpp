/*
 * Teaches Qt's accessibility layer to build interfaces for three of the program's widgets.
 * installAccessibleInterfaces() registers a factory that goes by the object's actual type, not the
 * class name passed to it. A null result leaves the object to other factories and Qt's defaults.
 */
#include "ui/widgets/accessible_factory.h"

#include "ui/widgets/amount_display.h"
#include "ui/widgets/amount_display_accessible.h"
#include "ui/widgets/slider_accessible.h"
#include "ui/widgets/slider_widget.h"
#include "ui/widgets/spin_button.h"
#include "ui/widgets/spin_button_accessible.h"

#include <QAccessible>

namespace {

// Asked once per class of the object's ancestry, most derived first.
QAccessibleInterface* ownWidgetInterface(const QString&, QObject* object)
{
    if (auto* slider = qobject_cast<SliderWidget*>(object))
        return new SliderAccessible(slider);
    if (auto* spin = qobject_cast<SpinButton*>(object))
        return new SpinButtonAccessible(spin);
    if (auto* display = qobject_cast<AmountDisplay*>(object))
        return new AmountDisplayAccessible(display);
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(ownWidgetInterface);
}
