/*
 * Keeps one yes-or-no choice under one section and key, shared by the reader and the value to
 * save.
 */
#include "settings/show_at_start.h"

#include "settings/program_settings.h"
#include "settings/stored_values.h"

namespace {

const QString section = QStringLiteral("Visible");
const QString key = QStringLiteral("Visible au demarrage");

}  // namespace

bool readShowAtStart(const QString& settingsPath)
{
    // Compared with case: "true" reads as no.
    return readSetting(settingsPath, section, key, QStringLiteral("True"))
           == QStringLiteral("True");
}

SettingValue showAtStartValue(bool shown)
{
    return {section, key, writeStoredBoolean(shown)};
}
