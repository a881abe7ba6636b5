/*
 * Holds the expected text, tooltip, place and size of the main window's controls, for tests to
 * compare with a real window. Each row carries a function that finds its control, not a pointer,
 * so one table built without a window serves whichever window is passed in later. Rows find their
 * control through controlsOf, except Label5 and Label6, which have no field there and are found by
 * their text. The two amount displays and the notification-area icon have no row.
 */
#pragma once
#include "tests/ui/main_window_controls.h"

#include <QLabel>
#include <QString>

#include <functional>
#include <vector>

// The main window as it was designed: each control's text, tooltip, place and size.

inline QLabel* labelWithText(MainWindow& w, const QString& text)
{
    // The match is exact, line breaks included, and the first label found wins. A changed caption
    // therefore gives null, not a label whose text differs.
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// A row that stops at its size leaves mayMoveLeft false; the two check boxes, VisDem and AffAid,
// set it.
struct DesignedControl {
    const char* name;
    // Runs against the window given at the time of the call. It can return null when the lookup
    // fails, so check the result before using it.
    std::function<QWidget*(MainWindow&)> find;
    QString text;
    QString tooltip;  // as shown, empty for none
    QPoint place;
    // An empty pair of braces makes a default QSize, which is -1 by -1 and so answers true to
    // isEmpty().
    QSize size;  // empty for the labels, which take the size of their text
    // The toolkit's wider check mark may move a check box left of its designed place to show its
    // caption.
    bool mayMoveLeft = false;
};

// Shared by Label3 and Label4, as the next tip is by the decimals field and its spin button, so
// the rows of a pair can't drift apart.
inline const QString unitsTip = QStringLiteral("Monnaie active\npour la réglette.");
inline const QString decimalsTip = QStringLiteral("Fixe le nombre\nde décimales.");

// The designed table of the window's controls (first run: the rate field holds the default rate).
inline const std::vector<DesignedControl>& designedControls()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between tests.
    static const std::vector<DesignedControl> controls = {
        {"Label3",
         [](MainWindow& w) { return controlsOf(w).unitsLabel; },
         "Euros",
         unitsTip,
         {8, 136},
         {}},
        {"Label4",
         [](MainWindow& w) { return controlsOf(w).hundredthsLabel; },
         "Cents",
         unitsTip,
         {8, 176},
         {}},
        {"Label5",
         [](MainWindow& w) { return labelWithText(w, "Taux :"); },
         "Taux :",
         "Taux de conversion\n(modifiable).",
         {208, 176},
         {}},
        {"Label6",
         [](MainWindow& w) { return labelWithText(w, "Nombre de\ndécimales :"); },
         "Nombre de\ndécimales :",
         "",
         {16, 82},
         {}},
        {"Edit1",
         [](MainWindow& w) { return controlsOf(w).rateEdit; },
         "6,55957",
         "",
         {248, 172},
         {65, 21}},
        {"RadioGroup1",
         [](MainWindow& w) { return controlsOf(w).currencyGroup; },
         "Monnaie : ",
         "Choix de la monnaie\nà convertir.",
         {16, 8},
         {81, 57}},
        {"RxSlider1",
         [](MainWindow& w) { return controlsOf(w).unitsSlider; },
         "",
         "",
         {56, 122},
         {353, 40}},
        {"RxSlider2",
         [](MainWindow& w) { return controlsOf(w).hundredthsSlider; },
         "",
         "",
         {56, 162},
         {140, 40}},
        {"RadioGroup2",
         [](MainWindow& w) { return controlsOf(w).scaleGroup; },
         "Echelles Francs/Euros",
         "Fixe l'échelle des\nvaleurs Francs/Euros.",
         {240, 8},
         {169, 113}},
        {"Button1",
         [](MainWindow& w) { return controlsOf(w).quitButton; },
         "&Quitter",
         "Cache l'application et \nsauvegarde paramètres.",
         {360, 170},
         {59, 25}},
        {"decim",
         [](MainWindow& w) { return controlsOf(w).decimalsEdit; },
         "2",
         decimalsTip,
         {80, 82},
         {25, 26}},
        {"SpinB",
         [](MainWindow& w) { return controlsOf(w).decimalsSpin; },
         "",
         decimalsTip,
         {104, 82},
         {17, 26}},
        {"Btnaide",
         [](MainWindow& w) { return controlsOf(w).helpButton; },
         "",
         "Affiche l'aide.\nnotamment les\ntouches de raccourci.",
         {323, 170},
         {30, 25}},
        {"VisDem",
         [](MainWindow& w) { return controlsOf(w).showAtStartBox; },
         "&Visible Démarrage",
         "Active/désactive\nl'affichage au\ndémarrage.",
         {128, 78},
         {106, 17},
         true},
        {"AffAid",
         [](MainWindow& w) { return controlsOf(w).tooltipsBox; },
         "&Affiche aide",
         "Active/désactive\nla visualisation de\nl'aide contextuelle.",
         {128, 96},
         {106, 17},
         true},
        {"GroupBox1",
         [](MainWindow& w) { return controlsOf(w).conversionBox; },
         "Conversion : ",
         "zone jaune : monnaie à convertir\nzone verte : conversion.",
         {104, 8},
         {129, 57}},
    };
    return controls;
}
