/*
 * Filters events application-wide and, while switched off, swallows tooltip events before their
 * target sees them.
 */
#include "ui/window/tooltip_switch.h"

#include <QCoreApplication>
#include <QEvent>

TooltipSwitch::TooltipSwitch(QObject* parent) : QObject(parent)
{
    // The application object must already exist here.
    QCoreApplication::instance()->installEventFilter(this);
}

bool TooltipSwitch::eventFilter(QObject* watched, QEvent* event)
{
    if (!enabled_ && event->type() == QEvent::ToolTip)
        return true;
    return QObject::eventFilter(watched, event);
}
