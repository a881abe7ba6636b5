#pragma once
#include <QString>
#include <QStringList>

// The help window's texts, in UTF-8 (a no-break space would be written \u00a0, to be seen).
inline const QString helpWindowTitle = QStringLiteral("Aide de Tarvelle");
inline const QString helpIconName = QStringLiteral("Icône de Tarvelle");
inline const QString helpTextName = QStringLiteral("Texte de l'aide");

// Index of the line that the help window replaces with the credit line when it first shows.
inline constexpr int creditLine = 2;

// The help window's text, one entry per line (116 lines), the credit line still empty.
QStringList helpTextLines();
