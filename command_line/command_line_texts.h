#pragma once
#include <QString>

// What the command line prints, in UTF-8 (a no-break space is written \u00a0, to be seen). %1, %2
// are filled in where the comment says.
namespace commandLineTexts {

// --help
inline const QString helpOption = QStringLiteral("Affiche cette aide.");
inline const QString versionOption = QStringLiteral("Affiche la version.");
inline const QString convertOption =
    QStringLiteral("Affiche la conversion du montant, écrit au format régional, comme Ctrl+D la "
                   "copie, avec le taux et le nombre de décimales enregistrés par la fenêtre, puis "
                   "termine. Le fichier de réglages est seulement lu\u00a0; aucun affichage "
                   "graphique n'est nécessaire.");
inline const QString convertValue = QStringLiteral("montant");
inline const QString fromOption =
    QStringLiteral("La monnaie du montant de --convert\u00a0: francs ou euros (aussi franc, euro, "
                   "FRF, EUR, en majuscules ou minuscules). Par défaut, celle choisie dans la "
                   "fenêtre.");
inline const QString fromValue = QStringLiteral("monnaie");
inline const QString rateOption =
    QStringLiteral("Convertit avec ce taux, en francs pour un euro et au format régional, au lieu "
                   "du taux enregistré.");
inline const QString rateValue = QStringLiteral("taux");
inline const QString usageLine = QStringLiteral("Utilisation\u00a0: tarvelle [options]");
// %1 is the user's settings file.
inline const QString helpEnd = QStringLiteral(
    "\nLes options standard de Qt (-style, -platform, -display, -reverse…) vont à la\nfenêtre.\n\n"
    "Réglages\u00a0: tarvelle.ini à côté du programme, quand vous y avez le vôtre ou pouvez\nl'y "
    "créer, hors des dossiers du système (/usr, /opt…)\u00a0; sinon\n"
    "$XDG_CONFIG_HOME/tarvelle/tarvelle.ini\n"
    "(~/.config/tarvelle/tarvelle.ini sans cette variable).\n"
    "Les vôtres\u00a0: %1\n\n"
    "Code de sortie\u00a0: 0 réussite\u00a0; 1 aucun affichage graphique, ou sortie impossible "
    "à\nécrire\u00a0; 2 option, montant, monnaie, taux ou fichier de réglages inutilisable.\n"
    "Le manuel\u00a0: man tarvelle\n");

// The option parser's own texts, by its English ones.
inline constexpr const char16_t* parserOptions = u"Options\u00a0:";
inline constexpr const char16_t* parserMissingValue =
    u"il manque une valeur après «\u00a0%1\u00a0»";
inline constexpr const char16_t* parserUnexpectedValue =
    u"valeur inattendue après «\u00a0%1\u00a0»";

// Usage errors, each followed by tryHelp.
inline const QString tryHelp =
    QStringLiteral("\nessayez «\u00a0tarvelle --help\u00a0» pour en savoir plus.");
inline const QString unknownOption = QStringLiteral("option inconnue «\u00a0%1\u00a0»");
inline const QString unknownOptions = QStringLiteral("options inconnues\u00a0: %1");
inline const QString unexpectedArgument = QStringLiteral("argument inattendu «\u00a0%1\u00a0»");
// %1 is the option's name.
inline const QString onlyWithConvert = QStringLiteral("--%1 ne s'emploie qu'avec --convert");
inline const QString fromTakes =
    QStringLiteral("--from prend francs ou euros (ou FRF, EUR), pas «\u00a0%1\u00a0»");

// Standard output that could not be written; %1 is one of the reasons after it.
inline const QString outputFailed =
    QStringLiteral("la sortie standard ne peut pas être écrite (%1)");
inline const QString noSpace = QStringLiteral("plus de place sur le périphérique");
inline const QString quotaExceeded = QStringLiteral("quota dépassé");
inline const QString inputOutputError = QStringLiteral("erreur d'entrée-sortie");
inline const QString outputClosed = QStringLiteral("elle est fermée");
inline const QString nobodyReads = QStringLiteral("plus personne ne la lit");
// %1 is the error number.
inline const QString systemError = QStringLiteral("erreur système %1");

// --convert refusals. A text quoted in them is written as `quotation`.
inline const QString quotation = QStringLiteral("«\u00a0%1\u00a0»");
// %1 is the file, %2 one of the reasons after it.
inline const QString unreadableSettings =
    QStringLiteral("le fichier de réglages %1 ne peut pas être lu (%2)\u00a0: le taux, la monnaie "
                   "et les décimales enregistrés sont inconnus");
inline const QString isFolder = QStringLiteral("c'est un dossier");
inline const QString notRegularFile = QStringLiteral("ce n'est pas un fichier ordinaire");
inline const QString noReadPermission = QStringLiteral("vous n'avez pas le droit de le lire");
// %1 is the size read whole, in mebibytes.
inline const QString tooLarge = QStringLiteral("il dépasse %1\u00a0Mio");
inline const QString readFailed = QStringLiteral("sa lecture a échoué");
// %1 is the amount, %2 the decimal separator, both quoted.
inline const QString notAnAmount =
    QStringLiteral("%1 n'est pas un montant (séparateur décimal\u00a0: %2)");
// The rate messages: savedRate or givenRate and the rate, quoted, then what follows.
inline const QString savedRate = QStringLiteral("le taux enregistré ");
inline const QString givenRate = QStringLiteral("le taux ");
// %1 is the separator the rate is written with, %2 the regional one, both quoted.
inline const QString otherSeparator =
    QStringLiteral(" est écrit avec %1 comme séparateur décimal, et les réglages régionaux en "
                   "cours (LC_ALL, LC_NUMERIC, LANG) attendent %2\u00a0: ");
// %1 is the rate rewritten with the regional separator.
inline const QString rewriteGivenRate = QStringLiteral("écrivez-le %1");
inline const QString rewriteSavedRate =
    QStringLiteral("donnez le taux avec --rate %1, ou lancez tarvelle avec les réglages "
                   "régionaux sous lesquels il a été enregistré");
inline const QString savedRateCannotConvert =
    QStringLiteral(" ne peut pas convertir\u00a0: donnez-en un autre dans la fenêtre, ou avec "
                   "--rate");
// %1 is the regional decimal separator, quoted.
inline const QString givenRateCannotConvert =
    QStringLiteral(" ne peut pas convertir\u00a0: il faut un nombre plus grand que zéro, écrit "
                   "avec %1 comme séparateur décimal");
inline const QString noCurrencyChosen =
    QStringLiteral("aucune monnaie n'est choisie dans la fenêtre\u00a0: dites celle du montant "
                   "avec --from francs ou --from euros");
// %1 is the amount, quoted.
inline const QString outOfRange =
    QStringLiteral("la conversion de %1 sort de l'étendue des nombres");

}  // namespace commandLineTexts
