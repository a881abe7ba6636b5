#pragma once
#include <QString>

// Captions, tooltips and spoken names of the main window, in UTF-8 (a no-break space is written
// \u00a0, to be seen). "\r\n" marks a line break, as the texts are written; lineBreaks() turns them
// into what the toolkit draws.
namespace windowTexts {

inline const QString title = QStringLiteral("Tarvelle");
inline const QString unitsTip = QStringLiteral("Monnaie active\r\npour la réglette.");
inline const QString rateLabel = QStringLiteral("Taux :");
inline const QString rateTip = QStringLiteral("Taux de conversion\r\n(modifiable).");
inline const QString decimalsLabel = QStringLiteral("Nombre de\r\ndécimales :");
inline const QString currencyCaption = QStringLiteral("Monnaie : ");
inline const QString currencyTip = QStringLiteral("Choix de la monnaie\r\nà convertir.");
inline const QString scaleCaption = QStringLiteral("Echelles Francs/Euros");
inline const QString scaleTip = QStringLiteral("Fixe l'échelle des\r\nvaleurs Francs/Euros.");
inline const QString quitCaption = QStringLiteral("&Quitter");
inline const QString quitTip = QStringLiteral("Cache l'application et \r\nsauvegarde paramètres.");
inline const QString decimalsTip = QStringLiteral("Fixe le nombre\r\nde décimales.");
inline const QString helpTip =
    QStringLiteral("Affiche l'aide.\r\nnotamment les\r\ntouches de raccourci.");
inline const QString showAtStartCaption = QStringLiteral("&Visible Démarrage");
inline const QString showAtStartTip =
    QStringLiteral("Active/désactive\r\nl'affichage au\r\ndémarrage.");
inline const QString tooltipsCaption = QStringLiteral("&Affiche aide");
inline const QString tooltipsTip =
    QStringLiteral("Active/désactive\r\nla visualisation de\r\nl'aide contextuelle.");
inline const QString conversionCaption = QStringLiteral("Conversion : ");
inline const QString conversionTip =
    QStringLiteral("zone jaune : monnaie à convertir\r\nzone verte : conversion.");
inline const QString currencyItems[2] = {QStringLiteral("&Franc"), QStringLiteral("&Euro")};

// Names that assistive technology reads for the controls without a caption of their own, and what
// it adds to each amount.
inline const QString helpName = QStringLiteral("Aide");
inline const QString rateName = QStringLiteral("Taux");
inline const QString decimalsName = QStringLiteral("Nombre de décimales");
inline const QString francsDescription = QStringLiteral("Francs");
inline const QString eurosDescription = QStringLiteral("Euros");

// `text` is a copy, so the in-place replace leaves the shared constant untouched. "Taux de
// conversion\r\n(modifiable)." becomes "Taux de conversion\n(modifiable)."; a text without "\r\n"
// comes back unchanged.
inline QString lineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace windowTexts
