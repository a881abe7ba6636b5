#pragma once
#include "settings/program_settings.h"

#include <QString>
#include <QTemporaryDir>

// A temporary folder that settingsFilePath() takes for the executable's ("tarvelle" in it) while
// the object lives; the override goes with the object, so a test stopped by a failed assertion
// leaves none.
class TemporaryProgramFolder {
public:
    TemporaryProgramFolder()
    {
        if (dir_.isValid())
            overrideExecutablePath(dir_.filePath(QStringLiteral("tarvelle")));
    }
    ~TemporaryProgramFolder() { overrideExecutablePath(QString()); }
    TemporaryProgramFolder(const TemporaryProgramFolder&) = delete;
    TemporaryProgramFolder& operator=(const TemporaryProgramFolder&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};
