#pragma once
#include <QString>

// Where the "Visible Démarrage" check box is kept in the settings file.
namespace showAtStartSetting {

inline const QString section = QStringLiteral("Visible");
inline const QString key = QStringLiteral("Visible au demarrage");

}  // namespace showAtStartSetting
