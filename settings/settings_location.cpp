#include "settings/settings_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

BesidePlace besidePlaceOf(const QString& besidePath)
{
    const QByteArray native = QFile::encodeName(besidePath);
    struct stat existing {};
    // A link counts by the file it names, the one a save writes.
    if (::stat(native.constData(), &existing) == 0)
        return existing.st_uid == ::geteuid() ? BesidePlace::OwnFile : BesidePlace::OthersFile;
    const bool missing = errno == ENOENT;
    const QByteArray folder = QFile::encodeName(QFileInfo(besidePath).absolutePath());
    // A file that exists but cannot be seen (a folder the user may not search) is no file of the
    // user's, and none can be created there either.
    return missing && ::access(folder.constData(), W_OK | X_OK) == 0 ? BesidePlace::MayCreate
                                                                     : BesidePlace::MayNotCreate;
}

bool isSystemFolder(QStringView absoluteFolder, uid_t folderOwner)
{
    // The folders of the file system hierarchy that hold installed programs and their files.
    static constexpr QStringView systemTrees[] = {u"/usr", u"/opt",   u"/bin",   u"/sbin",
                                                  u"/lib", u"/lib32", u"/lib64", u"/libx32"};
    if (folderOwner != 0)
        return false;
    for (const QStringView tree : systemTrees) {
        if (absoluteFolder == tree
            || (absoluteFolder.startsWith(tree) && absoluteFolder.at(tree.size()) == u'/'))
            return true;
    }
    return false;
}

bool isSystemFolder(const QString& absoluteFolder)
{
    struct stat folder {};
    return ::stat(QFile::encodeName(absoluteFolder).constData(), &folder) == 0
           && isSystemFolder(QDir::cleanPath(absoluteFolder), folder.st_uid);
}

QString userSettingsPath(const QString& xdgConfigHome, const QString& home)
{
    const QString configHome =
        xdgConfigHome.startsWith(u'/') ? xdgConfigHome : home + QStringLiteral("/.config");
    return configHome + QStringLiteral("/tarvelle/tarvelle.ini");
}

QString chooseSettingsPath(const QString& besidePath, BesidePlace place, bool inSystemFolder,
                           const QString& userPath)
{
    if (inSystemFolder)
        return userPath;
    switch (place) {
    case BesidePlace::OwnFile:
    case BesidePlace::MayCreate:
        return besidePath;
    case BesidePlace::OthersFile:
    case BesidePlace::MayNotCreate:
        break;
    }
    return userPath;
}
