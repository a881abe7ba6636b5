#pragma once
#include <QString>

// What the settings layer tells the user, in UTF-8 (a no-break space is written \u00a0, to be
// seen).
namespace settingsTexts {

// %1 is the file, %2 the size it may not exceed, in mebibytes.
inline const QString fileTooLarge =
    QStringLiteral("Ne peut écrire dans %1 : le fichier dépasse %2 Mio");
// %1 is the file.
inline const QString cannotWrite = QStringLiteral("Ne peut écrire dans %1");

}  // namespace settingsTexts
