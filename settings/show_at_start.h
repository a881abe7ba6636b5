#pragma once
#include "settings/window_storage.h"

#include <QString>

// The "Visible Démarrage" check box, kept in a section of its own beside the window's.

// Whether the window shows at start: yes where the file holds no choice, else only for "True".
bool readShowAtStart(const QString& settingsPath);

// The check box's value, for the rewrite that saves the window's section.
SettingValue showAtStartValue(bool shown);
