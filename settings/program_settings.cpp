#include "settings/program_settings.h"

#include "settings/profile_file.h"
#include "settings/stored_values.h"

#include <QFileInfo>

namespace {

QString& executableOverride()
{
    static QString path;
    return path;
}

}  // namespace

QString settingsPathFor(const QString& executablePath)
{
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    const bool hasExtension = dot > executablePath.lastIndexOf(u'/');
    return (hasExtension ? executablePath.left(dot) : executablePath) + QStringLiteral(".ini");
}

void overrideExecutablePath(const QString& executablePath)
{
    executableOverride() = executablePath;
}

QString settingsFilePath()
{
    // Read once: after the program file is replaced while it runs (an upgrade, a rebuild), the link
    // names it "… (deleted)", and the settings would go to another file.
    static const QString running = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString& forced = executableOverride();
    return settingsPathFor(forced.isEmpty() ? running : forced);
}

QString readSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    const std::optional<QString> found = ProfileFile(settingsFilePath()).find(section, key);
    return cutText(found ? unquoted(*found).toString() : defaultValue, readSettingLimit);
}

bool writeSetting(const QString& section, const QString& key, const QString& value)
{
    ProfileFile file(settingsFilePath());
    return file.setValue(section, key, value) && file.commit().ok;
}
