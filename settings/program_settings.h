#pragma once
#include <QString>

// The settings file's path for an executable: its extension (what follows the last "." of the
// file name) replaced by ".ini", or ".ini" appended to a name without one. Every access to the
// settings file uses this path, so the same letter case reaches the same file.
QString settingsPathFor(const QString& executablePath);

// Makes settingsFilePath() derive the path from this executable path instead of the running one; an
// empty path goes back to the running executable.
void overrideExecutablePath(const QString& executablePath);

// settingsFilePath: the settings file of the running executable (works before the application
// object exists): beside it where that is the user's, otherwise the user's own under
// $XDG_CONFIG_HOME (see chooseSettingsPath). Decided at the first call for an executable.
QString settingsFilePath();

// readSetting: the value of a key of the settings file, without quotes around it, cut to 254
// characters; the default, cut the same, when the file, the section or the key is missing.
QString readSetting(const QString& section, const QString& key, const QString& defaultValue);

// writeSetting: writes one key with one rewrite of the file; true when written.
bool writeSetting(const QString& section, const QString& key, const QString& value);
