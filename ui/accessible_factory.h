#pragma once
#include <QString>

class QAccessibleInterface;
class QObject;

// The accessible interfaces of the program's own widgets: the factory the toolkit asks, and its
// registration at start-up. Interfaces are made only when assistive technology (or a test) asks
// for one; until then nothing of them exists.
QAccessibleInterface* ownWidgetInterface(const QString& className, QObject* object);
void installAccessibleInterfaces();
