#pragma once
#include <QString>

// Captions and tooltips of the main window. "\r\n" marks a line break, as the texts are written;
// lineBreaks() turns them into what the toolkit draws.
namespace windowTexts {

inline const QString title = QStringLiteral("Tarvelle");
inline const QString unitsTip = QStringLiteral("Monnaie active\r\npour la r\u00e9glette.");
inline const QString rateLabel = QStringLiteral("Taux :");
inline const QString rateTip = QStringLiteral("Taux de conversion\r\n(modifiable).");
inline const QString decimalsLabel = QStringLiteral("Nombre de\r\nd\u00e9cimales :");
inline const QString currencyCaption = QStringLiteral("Monnaie : ");
inline const QString currencyTip = QStringLiteral("Choix de la monnaie\r\n\u00e0 convertir.");
inline const QString scaleCaption = QStringLiteral("Echelles Francs/Euros");
inline const QString scaleTip = QStringLiteral("Fixe l'\u00e9chelle des\r\nvaleurs Francs/Euros.");
// "&" makes the next letter the Alt shortcut. The captions here use Q, V, A, F and E, all
// different; a repeated letter in the same window would be ambiguous.
inline const QString quitCaption = QStringLiteral("&Quitter");
inline const QString quitTip =
    QStringLiteral("Cache l'application et \r\nsauvegarde param\u00e8tres.");
inline const QString decimalsTip = QStringLiteral("Fixe le nombre\r\nde d\u00e9cimales.");
inline const QString helpTip =
    QStringLiteral("Affiche l'aide.\r\nnotamment les\r\ntouches de raccourci.");
inline const QString showAtStartCaption = QStringLiteral("&Visible D\u00e9marrage");
inline const QString showAtStartTip =
    QStringLiteral("Active/d\u00e9sactive\r\nl'affichage au\r\nd\u00e9marrage.");
inline const QString tooltipsCaption = QStringLiteral("&Affiche aide");
inline const QString tooltipsTip =
    QStringLiteral("Active/d\u00e9sactive\r\nla visualisation de\r\nl'aide contextuelle.");
inline const QString conversionCaption = QStringLiteral("Conversion : ");
inline const QString conversionTip =
    QStringLiteral("zone jaune : monnaie \u00e0 convertir\r\nzone verte : conversion.");
inline const QString currencyItems[2] = {QStringLiteral("&Franc"), QStringLiteral("&Euro")};

// `text` is a copy, so the in-place replace leaves the shared constant untouched. "Taux de
// conversion\r\n(modifiable)." becomes "Taux de conversion\n(modifiable)."; a text without "\r\n"
// comes back unchanged.
inline QString lineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace windowTexts
