#include "settings/program_settings.h"

#include "settings/file_writing.h"
#include "settings/profile_document.h"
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

bool carryOverSettings(const QString& earlierPath, const QString& ownPath)
{
    const QFileInfo own(ownPath);
    if (own.exists() || own.isSymLink())
        return true;
    QFile earlier(earlierPath);
    if (!QFileInfo(earlierPath).isFile() || earlier.size() > ProfileDocument::maxBytes
        || !earlier.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = earlier.readAll();
    return earlier.error() == QFileDevice::NoError && replaceFileContent(ownPath, bytes).ok;
}

QString settingsFilePathFor(const QString& executablePath)
{
    QString beside = settingsPathBeside(executablePath);
    const BesidePlace place = besidePlaceOf(beside);
    const bool inSystemFolder = isSystemFolder(QFileInfo(beside).absolutePath());
    QString path =
        chooseSettingsPath(beside, place, inSystemFolder,
                           userSettingsPath(qEnvironmentVariable("XDG_CONFIG_HOME"), homeFolder()));
    // Earlier versions kept settings beside a program in a system folder too: the user's file
    // there goes on for this run when it cannot be carried over, so that none is lost.
    if (inSystemFolder && place == BesidePlace::OwnFile && !carryOverSettings(beside, path))
        return beside;
    return path;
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
