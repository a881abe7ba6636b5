#pragma once
#include <QString>

// The settings file beside an executable: its path with the extension (what follows the last "."
// of the file name) replaced by ".ini", or ".ini" appended to a name without one.
QString settingsPathBeside(const QString& executablePath);

// The settings file of an executable: the one beside it where that is the user's, otherwise the
// user's own under $XDG_CONFIG_HOME (see chooseSettingsPath). A file of the user's beside a program
// in a system folder, as earlier versions left it (root's /usr/bin/tarvelle.ini), is carried over
// into the user's own file when that does not exist yet.
QString settingsFilePathFor(const QString& executablePath);

// Copies the settings file at `earlierPath` to `ownPath` (its folder made private to the user)
// unless something already stands at `ownPath`. False when it could not be read whole or written.
bool carryOverSettings(const QString& earlierPath, const QString& ownPath);

// The settings file of the running executable (works before the application object exists),
// decided at the first call for the whole run: every access to the settings file goes to this
// one path, in the same letter case.
QString settingsFilePath();

// readSetting: the value of a key of the settings file at `path`, without quotes around it, cut
// to 254 characters; the default, cut the same, when the file, the section or the key is missing.
QString readSetting(const QString& path, const QString& section, const QString& key,
                    const QString& defaultValue);
