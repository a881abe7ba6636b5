/*
 * Checks the help window by itself, the arithmetic that places windows, and the request that opens
 * help over a main window. The tests read and drive the window's inner widgets through partsOf(),
 * sending real key presses and clicks, and compare the text with a copy kept here. Placement is
 * tested as plain functions fed from tables, with no window involved. The request tests call
 * showHelp(), which blocks in a modal loop, so their checks run from a timer queued beforehand and
 * hand results back through captured locals. GoogleTest builds a new fixture for each test, so
 * shown state, focus and dialog results never carry over between tests.
 */
#include "tests/common/key_names.h"
#include "tests/ui/help_window_parts.h"
#include "ui/help/credit_text.h"
#include "ui/help/help_window.h"
#include "ui/widgets/centring.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The help text as the user must read it, kept apart from the program's table; line 2 (empty
// here) is the credit line.
const char* const kExpectedText = R"(Tarvelle
  


NOTE IMPORTANTE : voir la liste des
raccourcis clavier avant utilisation.

Aide-mémoire de l'Euro : affiche un large
éventail de valeurs Euros-Francs, Francs-
Euros grâce à une réglette coulissante.

Cette réglette est très simple d'utilisation
et ne demande pas d'explications 
approfondies, sauf en ce qui concerne
les touches de raccourci (voir plus bas).

Les zones en jaune correspondent à la
monnaie que l'on veut convertir ; la zone
en vert donne la conversion dans l'autre
monnaie (Francs/Euros ou l'inverse).

Les deux réglettes du bas permettent
de faire varier la valeur de la somme
à convertir (zone en jaune dans le
cadre conversion). Les variations des
réglettes s'effectuent soit avec la souris,
soit avec les touches de raccourci pour
mieux cibler la recherche.

Liste des touches de raccourci
==========================
Réglette Francs/Euros :
-----------------------------------
si l'échelle le permet,

la flèche 'droite', augmente la valeur
d'une unité.

les touches ALT + flèche 'droite'
augmentent la valeur de 10 unités

les touches CTRL + flèche 'droite'
augmentent la valeur de 100 unités

les touches MAJ + flèche 'droite'
augmentent la valeur de 1000 unités

les touches CTRL + MAJ + flèche 'droite'
augmentent la valeur de 10000 unités.

La touche flèche 'gauche' diminue
la valeur d'une unité.

les touches ALT + flèche 'gauche'
diminuent la valeur de 10 unités

les touches CTRL + flèche 'gauche'
diminuent la valeur de 100 unités

les touches MAJ + flèche 'gauche'
diminuent la valeur de 1000 unités

les touches CTRL + MAJ + flèche 'gauche'
diminuent la valeur de 10000 unités.

Pour les deux réglettes, la touche 'fin'
renvoie à la dernière valeur, la touche
'début', ramène à la valeur du début.

Réglette Centimes/Cents :
--------------------------------------

la flèche 'droite', augmente la valeur
d'une unité.

les touches ALT + flèche 'droite'
augmentent la valeur de 10 unités

La touche flèche 'gauche' diminue
la valeur d'une unité.

les touches ALT + flèche 'gauche'
diminuent la valeur de 10 unités

====================
Fonctions Copier/Coller
====================

Les touches CTRL + F
copient la zone Francs dans
le presse-papiers.

Les touches CTRL + E
copient  la zone Euros dans
le presse-papiers.

Les touches CTRL + D
copient  la zone Francs et Euros
dans le presse-papiers.

===================================

Le plus simple est de tester les différentes
options... excellente manière pour se
familiariser avec l'euro.

 



(cependant, si le logiciel vous plaît et si
vous l'utilisez, rien ne vous empêche de
donner 1 ou 2 € au SDF de votre quartier,
ou même simplement un sourire...
En fait, c'est un SOURIREWARE ! ).
)";

// Builds the reference list by splitting the literal at line feeds, which keeps blank lines as
// entries. The literal ends with a line feed, so the list closes with an empty entry that counts
// towards the 116 the tests expect. Entry 2 is then replaced by the credit, because that text is
// made by creditText() and cannot stand in a constant.
QStringList expectedLines()
{
    QStringList lines = QString::fromUtf8(kExpectedText).split(u'\n');
    lines[2] = creditText() + QStringLiteral(" - ao\u00fbt 2001");
    return lines;
}

// Holds a window that is created but not yet shown. Tests that only read text or properties use it
// as it is; those that depend on layout, focus or keys call showAndWait() first.
class HelpWindowTest : public ::testing::Test {
protected:
    HelpWindow help{QIcon()};

    // Can be called again after hide(), which is how the tests for repeated showing use it.
    // Waiting for exposure lets the window system and the event loop finish the show before a test
    // sends keys or measures.
    void showAndWait()
    {
        help.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    }
};

// Compares line by line and not as one string, so that a failure names the line that differs. Both
// sizes are asserted first because the loop indexes the two lists together, and a shorter one
// would be read past its end.
TEST_F(HelpWindowTest, TextMatchesTheListLineByLine)
{
    const QStringList expected = expectedLines();
    const QStringList shown = partsOf(help).text->toPlainText().split(u'\n');
    ASSERT_EQ(expected.size(), 116);
    ASSERT_EQ(shown.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shown[i], expected[i]) << "line " << i;
}

// The lines were laid out for the memo's width: in the face the memo uses, none may wrap.
TEST_F(HelpWindowTest, EveryLineFitsTheMemoWithoutWrapping)
{
    showAndWait();
    QPlainTextEdit* memo = partsOf(help).text;
    const QFontInfo face(memo->font());
    const QFontMetricsF metrics(memo->font());
    // The document margin is taken off twice, left and right, because text can use only what is
    // left of the viewport between them. The viewport already excludes the scroll bar.
    const qreal room = memo->viewport()->width() - 2 * memo->document()->documentMargin();
    qreal widest = 0;
    int line = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid();
         block = block.next(), ++line) {
        // Blocks are laid out on demand, so without this call lineCount() could be 0 for a line
        // that has not been painted yet, and the check for exactly one line would fail for the
        // wrong reason.
        memo->document()->documentLayout()->blockBoundingRect(block);  // lays the line out
        const qreal width = metrics.horizontalAdvance(block.text());
        widest = std::max(widest, width);
        EXPECT_EQ(block.layout()->lineCount(), 1)
            << "line " << line << " \"" << block.text().toStdString() << "\" is " << width
            << " px wide in " << face.family().toStdString() << " " << face.pixelSize()
            << " px; the memo has " << room << " px";
    }
    // Shows that the loop went through the whole text; a document with fewer blocks would
    // otherwise pass with lines unmeasured.
    EXPECT_EQ(line, 116);
    // Goes into the test report only and decides nothing; it tells how much room is left before a
    // change of font would make a line wrap.
    RecordProperty("widest", std::to_string(widest) + " of " + std::to_string(room));
    // Still a size one reads without effort.
    EXPECT_GE(face.pixelSize(), 11);
}

// The credit is read before the first show, then again after a show, a hide and a second show.
// Equal text proves that showing neither writes the line later nor adds to it a second time.
TEST_F(HelpWindowTest, CreditLineIsWrittenOnceAtCreation)
{
    const QString credit = partsOf(help).text->toPlainText().split(u'\n')[2];
    EXPECT_EQ(credit, creditText() + QStringLiteral(" - ao\u00fbt 2001"));
    EXPECT_FALSE(creditText().isEmpty());
    showAndWait();
    help.hide();
    showAndWait();
    EXPECT_EQ(partsOf(help).text->toPlainText().split(u'\n')[2], credit);
}

// Equal minimum and maximum sizes make the window fixed at 277 x 273. The memo and the button
// panel share that height without a gap: 235 + 38 = 273, so a change to one of these heights needs
// a change to the others.
TEST_F(HelpWindowTest, WindowAndControls)
{
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Aide de Tarvelle"));
    const Qt::WindowFlags flags = help.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint));
    // A close box and no minimise or maximise box (the toolkit gives the window menu with the
    // close box).
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(help.minimumSize(), QSize(277, 273));
    EXPECT_EQ(help.maximumSize(), QSize(277, 273));
    EXPECT_EQ(partsOf(help).text->geometry(), QRect(0, 0, 277, 235));
    EXPECT_TRUE(partsOf(help).text->isReadOnly());
    EXPECT_EQ(partsOf(help).text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(partsOf(help).text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(partsOf(help).text->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(partsOf(help).text->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(partsOf(help).text->font().pixelSize(), 12);
    EXPECT_EQ(partsOf(help).okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(partsOf(help).okButton->geometry(), QRect(94, 7, 89, 23));
    EXPECT_EQ(partsOf(help).icon->geometry(), QRect(241, 3, 32, 32));
    EXPECT_EQ(partsOf(help).buttonPanel->geometry(), QRect(0, 235, 277, 38));
    EXPECT_TRUE(partsOf(help).okButton->isDefault());
}

// The first round leaves the focus in the text before hiding. The second round therefore passes
// only if showing moves the focus back to OK and does not restore the last focused control.
TEST_F(HelpWindowTest, OkHasTheFocusAtEveryShow)
{
    for (int showing = 0; showing < 2; ++showing) {
        showAndWait();
        EXPECT_EQ(help.focusWidget(), partsOf(help).okButton) << "showing " << showing;
        partsOf(help).text->setFocus();
        // Guards the premise of the next round: had the focus stayed on OK here, the second check
        // would prove nothing. focusWidget() is the window's own record of its focus child, so it
        // does not depend on the window being active on the desktop.
        ASSERT_EQ(help.focusWidget(), partsOf(help).text);
        help.hide();
    }
}

TEST_F(HelpWindowTest, OkAndEnterAccept)
{
    showAndWait();
    QTest::keyClick(partsOf(help).okButton, Qt::Key_Return);
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(help.result(), QDialog::Accepted);

    showAndWait();
    partsOf(help).okButton->click();
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(help.result(), QDialog::Accepted);
}

// A held-down button would take Escape for itself; the window sees the key first.
TEST_F(HelpWindowTest, EscapeClosesBeforeTheFocusedControlSeesIt)
{
    showAndWait();
    // Press without release keeps the button down, the state in which a Qt button handles Escape
    // by itself. The assertion below confirms that state before Escape is sent.
    QTest::keyPress(partsOf(help).okButton, Qt::Key_Space);
    ASSERT_TRUE(partsOf(help).okButton->isDown());
    QTest::keyClick(partsOf(help).okButton, Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(help.result(), QDialog::Rejected);
}

// One key press and its outcome. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores; closes decides both the visibility and the dialog result
// expected.
struct KeyCase {
    const char* name;
    bool focusInText;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool closes;
};

// GoogleTest finds this overload by the argument's type and uses it to describe the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << keyName(c.modifiers | c.key) << " with the focus on "
        << (c.focusInText ? "the text" : "OK") << (c.closes ? " closes" : " leaves it open");
}

class HelpWindowKeys : public HelpWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HelpWindowKeys, OnlyEscapeClosesWhateverTheModifiersAndFocus)
{
    const KeyCase& c = GetParam();
    showAndWait();
    // Rejected is 0, which is also the result of a dialog that has not been closed. Starting from
    // Accepted makes the two outcomes differ: Escape must change it to Rejected, and any other key
    // must leave it alone.
    help.setResult(QDialog::Accepted);
    // The cast gives the conditional operator a common type, as the two widget classes do not
    // convert to each other.
    QWidget* target =
        c.focusInText ? static_cast<QWidget*>(partsOf(help).text) : partsOf(help).okButton;
    target->setFocus();
    QTest::keyClick(target, c.key, c.modifiers);
    EXPECT_EQ(help.isVisible(), !c.closes);
    EXPECT_EQ(help.result(), c.closes ? QDialog::Rejected : QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HelpWindowKeys,
    ::testing::Values(KeyCase{"EscapeInText", true, Qt::Key_Escape, Qt::NoModifier, true},
                      KeyCase{"ShiftEscapeInText", true, Qt::Key_Escape, Qt::ShiftModifier, true},
                      KeyCase{"CtrlEscapeOnOk", false, Qt::Key_Escape, Qt::ControlModifier, true},
                      KeyCase{"ShiftEscapeOnOk", false, Qt::Key_Escape, Qt::ShiftModifier, true},
                      KeyCase{"LetterInText", true, Qt::Key_A, Qt::NoModifier, false},
                      KeyCase{"PageDownInText", true, Qt::Key_PageDown, Qt::NoModifier, false},
                      KeyCase{"F1OnOk", false, Qt::Key_F1, Qt::NoModifier, false}),
    [](const ::testing::TestParamInfo<KeyCase>& test) { return std::string(test.param.name); });

// The main window's rectangle and the help window's size go in; expected is the top left corner
// that must come out, in the same coordinates as mainWindow.
struct PlacementCase {
    const char* name;
    QRect mainWindow;
    QSize helpWindow;
    QPoint expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.helpWindow.width() << "x" << c.helpWindow.height() << " over " << c.mainWindow.width()
        << "x" << c.mainWindow.height() << " at " << c.mainWindow.x() << "," << c.mainWindow.y()
        << " -> at " << c.expected.x() << "," << c.expected.y();
}

class CentringRule : public ::testing::TestWithParam<PlacementCase> {};

// Each axis is start + (outer - inner) / 2 with integer division. In the first case x is 118 + 150
// / 2 = 193 and y is 114 + (-65) / 2 = 114 - 32 = 82; rounding down would give 81, so a shift or a
// floor cannot replace the division.
TEST_P(CentringRule, CentresAndHalvesTowardZero)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(centredOver(c.mainWindow, c.helpWindow), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CentringRule,
                         ::testing::Values(
                             // taller than the main window: extends above and below it alike
                             PlacementCase{"TallerThanTheWindow", QRect(118, 114, 433, 234),
                                           QSize(283, 299), QPoint(193, 82)},
                             // -65 / 2 is -32 on both axes, +65 / 2 is 32
                             PlacementCase{"LargerByAnOddAmount", QRect(0, 0, 100, 100),
                                           QSize(165, 165), QPoint(-32, -32)},
                             PlacementCase{"SmallerByAnOddAmount", QRect(0, 0, 165, 165),
                                           QSize(100, 100), QPoint(32, 32)},
                             // near the top of the screen the result goes above it, uncorrected
                             PlacementCase{"NearTheTopGoesAboveTheScreen", QRect(-20, 5, 433, 234),
                                           QSize(283, 299), QPoint(55, -27)}),
                         [](const ::testing::TestParamInfo<PlacementCase>& test) {
                             return std::string(test.param.name);
                         });

// Unlike centring over a window, this result is held at the screen's top left corner. On the first
// screen (1024 - 429) / 2 is 297 and (768 - 231) / 2 is 268. On the 300 x 200 screen plain
// centring would give x = 1024 - 64 = 960, off its left edge, so 1024 is expected, and y stays at
// 0 instead of -15.
TEST(CentringOnScreen, CentresWithinTheScreenAndKeepsALargerWindowsCornerOnIt)
{
    EXPECT_EQ(centredOnScreen(QRect(0, 0, 1024, 768), QSize(429, 231)), QPoint(297, 268));
    // a second screen to the right of the first
    EXPECT_EQ(centredOnScreen(QRect(1024, 0, 1280, 1024), QSize(429, 231)), QPoint(1449, 396));
    EXPECT_EQ(centredOnScreen(QRect(1024, 0, 300, 200), QSize(429, 231)), QPoint(1024, 0));
}

// A stand-in main window: stay-on-top dialog frame of the main window's outer size.
class HelpRequestTest : public ::testing::Test {
protected:
    QWidget mainWindow{nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint};
    HelpWindow helpWindow{QIcon()};
    // Every argument the menu callback receives, in order of the calls.
    std::vector<bool> menuCalls;

    void SetUp() override
    {
        mainWindow.setFixedSize(433, 234);
        mainWindow.move(118, 114);
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    }

    // Runs the help request and closes the help window from inside its modal loop.
    void requestHelp(const std::function<void()>& whileOpen)
    {
        // Must be queued before showHelp(), which does not return until the window is closed; the
        // timer then fires inside the modal loop. Capturing by reference works because this
        // function's frame is still alive while that loop runs. Without the click on OK the test
        // would hang.
        QTimer::singleShot(0, &helpWindow, [&] {
            whileOpen();
            partsOf(helpWindow).okButton->click();
        });
        showHelp(&mainWindow, helpWindow, [this](bool enabled) { menuCalls.push_back(enabled); });
    }
};

TEST_F(HelpRequestTest, MenusOffAroundTheModalDisplay)
{
    std::vector<bool> callsWhileOpen;
    bool modal = false;
    requestHelp([&] {
        // Copied at this moment, since the second call arrives only after the window closes and
        // the final list could not tell when each call was made.
        callsWhileOpen = menuCalls;
        modal = QApplication::activeModalWidget() == &helpWindow && helpWindow.isVisible();
    });
    EXPECT_TRUE(modal);
    EXPECT_EQ(callsWhileOpen, std::vector<bool>{false});
    EXPECT_EQ(menuCalls, (std::vector<bool>{false, true}));
    EXPECT_FALSE(helpWindow.isVisible());
}

TEST_F(HelpRequestTest, MainWindowGivesUpStayingOnTopOnlyWhileHelpIsOpen)
{
    // Both start at the failing value, so a callback that never ran cannot pass the test.
    bool onTopWhileOpen = true;
    bool visibleWhileOpen = false;
    const QPoint before = mainWindow.pos();
    requestHelp([&] {
        // The widget's flags and those of its native window are checked separately, because one
        // can change without the other. Visibility and position are checked as well, since setting
        // window flags on a shown widget hides it.
        onTopWhileOpen = mainWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint)
                         || mainWindow.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        visibleWhileOpen = mainWindow.isVisible();
    });
    EXPECT_FALSE(onTopWhileOpen);
    EXPECT_TRUE(visibleWhileOpen);
    EXPECT_TRUE(mainWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(mainWindow.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_EQ(mainWindow.pos(), before);
}

// With these sizes the offset is (433 - 277) / 2 = 78 across and (234 - 273) / 2 = -19 down, so
// 118,114 gives 196,95 and 400,10 gives 478,-9. The same two windows serve both places, which
// shows that the position is worked out anew at each request.
TEST_F(HelpRequestTest, CentresOverTheMainWindowWhereverItIs)
{
    // Outer sizes 433 x 234 and 277 x 273 (no frames offscreen); the second place reaches above the
    // screen.
    const std::pair<QPoint, QPoint> cases[] = {{{118, 114}, {196, 95}}, {{400, 10}, {478, -9}}};
    for (const auto& [mainAt, helpAt] : cases) {
        mainWindow.move(mainAt);
        QPoint shownAt;
        requestHelp([&] { shownAt = helpWindow.frameGeometry().topLeft(); });
        EXPECT_EQ(shownAt, helpAt) << "main window at " << mainAt.x() << "," << mainAt.y();
    }
}

}  // namespace
