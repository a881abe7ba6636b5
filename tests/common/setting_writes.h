#pragma once
#include "settings/profile_file.h"

#include <QString>

// Sets one value of the settings file at `path` in one rewrite of it, as a save does: for a test to
// prepare or edit the file the program reads. True when written.
inline bool writeSetting(const QString& path, const QString& section, const QString& key,
                         const QString& value)
{
    ProfileFile file(path);
    return file.setValue(section, key, value) && file.commit().ok;
}
