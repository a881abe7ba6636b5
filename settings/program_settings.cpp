#include "settings/program_settings.h"

#include "settings/profile_file.h"
#include "settings/settings_location.h"
#include "settings/stored_values.h"

#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

QString homeFolder()
{
    QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return home;
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr ? QFile::decodeName(entry->pw_dir) : QString();
}

}  // namespace

QString settingsPathBeside(const QString& executablePath)
{
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    const bool hasExtension = dot > executablePath.lastIndexOf(u'/');
    return (hasExtension ? executablePath.left(dot) : executablePath) + QStringLiteral(".ini");
}

QString settingsFilePathFor(const QString& executablePath)
{
    const QString beside = settingsPathBeside(executablePath);
    return chooseSettingsPath(
        beside, besidePlaceOf(beside),
        userSettingsPath(qEnvironmentVariable("XDG_CONFIG_HOME"), homeFolder()));
}

QString settingsFilePath()
{
    // Decided once: after the program file is replaced while it runs (an upgrade, a rebuild), the
    // link names it "… (deleted)"; and a file created or removed beside it must not move its
    // settings (nor its single-instance names) elsewhere.
    static const QString decided =
        settingsFilePathFor(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return decided;
}

QString readSetting(const QString& path, const QString& section, const QString& key,
                    const QString& defaultValue)
{
    const std::optional<QString> found = ProfileFile(path).document().find(section, key);
    return cutText(found ? unquoted(*found).toString() : defaultValue, readSettingLimit);
}
