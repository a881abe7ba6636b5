#include "settings/program_settings.h"

#include "settings/profile_file.h"
#include "settings/settings_location.h"
#include "settings/stored_values.h"

#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

QString& executableOverride()
{
    static QString path;
    return path;
}

QString homeFolder()
{
    QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return home;
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr ? QFile::decodeName(entry->pw_dir) : QString();
}

// Decided once for an executable: a file created or removed beside it while the program runs must
// not move its settings (nor its single-instance names) elsewhere.
QString decideSettingsPath(const QString& executablePath)
{
    const QString beside = settingsPathFor(executablePath);
    return chooseSettingsPath(
        beside, besidePlaceOf(beside),
        userSettingsPath(qEnvironmentVariable("XDG_CONFIG_HOME"), homeFolder()));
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
    const QString& executable = forced.isEmpty() ? running : forced;
    static QString decidedFor;
    static QString decided;
    if (decided.isEmpty() || decidedFor != executable) {
        decided = decideSettingsPath(executable);
        decidedFor = executable;
    }
    return decided;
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
