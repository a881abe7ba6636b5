#pragma once
#include <QString>
#include <QStringView>

#include <cstdint>

#include <sys/types.h>

// Where the settings file beside the executable stands for the user who runs the program.
enum class BesidePlace : std::uint8_t {
    OwnFile,     // a settings file of the user's is there (even in a folder the user may not write)
    OthersFile,  // a settings file belonging to someone else is there
    MayCreate,   // no file, and the user may create one there
    MayNotCreate,  // no file, and the user may not create one there (a system-wide install)
};

// What the file system says about the settings file beside the executable, for this process's user.
BesidePlace besidePlaceOf(const QString& besidePath);

// Whether a folder is one of the system's, where programs are installed for every user and no
// user's settings belong, root's included: a folder owned by root in the hierarchy the system and
// its packages manage (/usr, /usr/local and /opt among it). A folder of a user's own there (an
// /opt/tools of theirs) is not; nor is any folder elsewhere (root's /root/bin, a build folder).
bool isSystemFolder(QStringView absoluteFolder, uid_t folderOwner);
// The same for a folder on the file system, by its owner.
bool isSystemFolder(const QString& absoluteFolder);

// The user's own settings file: $XDG_CONFIG_HOME/tarvelle/tarvelle.ini, where an unset, empty or
// relative XDG_CONFIG_HOME means ~/.config.
QString userSettingsPath(const QString& xdgConfigHome, const QString& home);

// The settings file to use: the user's own beside a program in a system folder, so that nothing is
// ever written there; elsewhere the one beside the executable wherever it is the user's (a file of
// the user's, or one the user may create), so that a copy of one's own keeps its settings beside
// it; otherwise the user's own file, so that a file of someone else's is never written nor shared.
QString chooseSettingsPath(const QString& besidePath, BesidePlace place, bool inSystemFolder,
                           const QString& userPath);
