/*
 * Compares a newly shown main window with its design: the text, tooltip, place and size of its
 * controls, the radio items, colours, fonts, window flags, Tab order and hover tooltips. The
 * controls and their expected data come from designedControls(), whose entries find the widget in
 * a given window, and the hover cases here work the same way. The fixture builds and shows the
 * window before each test; the font test uses the plain base fixture, because it has to change the
 * application's fonts before the window exists.
 */
#include "tests/ui/main_window_design.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/tooltip_shown.h"
#include "ui/widgets/amount_display.h"
#include "ui/widgets/radio_group_box.h"
#include "ui/widgets/slider_widget.h"
#include "ui/widgets/spin_button.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

#include <functional>
#include <vector>

namespace {

// Reads the caption through whichever class the widget belongs to, so one table can cover several
// kinds of control. Accelerator signs stay in the text, as in &Franc. A widget of another class
// gives a null string, which compares equal to an empty text in a table entry.
QString textOf(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    return QString();
}

QStringList itemTexts(const QWidget* group)
{
    QStringList texts;
    for (const QRadioButton* item : group->findChildren<QRadioButton*>())
        texts << item->text();
    return texts;
}

class MainWindowLayout : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        makeWindow();
        showWindow();
    }
    void TearDown() override
    {
        // The tooltip belongs to the application and not to the window, so one left open by a
        // hover test is hidden before the next test starts.
        QToolTip::hideText();
        MainWindowTest::TearDown();
    }
};

TEST_F(MainWindowLayout, EveryControlHasItsTextTooltipPlaceAndSize)
{
    for (const DesignedControl& c : designedControls()) {
        SCOPED_TRACE(c.name);
        QWidget* w = c.find(*window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), window.get());
        EXPECT_EQ(textOf(w), c.text);
        EXPECT_EQ(w->toolTip(), c.tooltip);
        // A control of this kind may grow sideways but has to cover its designed width. Designed
        // at x 300 and 80 wide, it may start at 300 or less and must end at 379 or more, since
        // right() is the last pixel inside; top and height stay exact.
        if (c.mayMoveLeft) {
            const QRect designed(c.place, c.size);
            EXPECT_EQ(w->y(), designed.y());
            EXPECT_EQ(w->height(), designed.height());
            EXPECT_LE(w->x(), designed.x());
            EXPECT_GE(w->geometry().right(), designed.right());
        } else {
            EXPECT_EQ(w->pos(), c.place);
            // An entry without a size leaves it to the control, which then has to be exactly as
            // large as its size hint.
            if (c.size.isEmpty())
                EXPECT_EQ(w->size(), w->sizeHint()) << "a label takes the size of its text";
            else
                EXPECT_EQ(w->size(), c.size);
        }
    }
}

TEST_F(MainWindowLayout, TextsFitTheirControls)
{
    // Check boxes and radio items show their whole caption, and no check box reaches its
    // neighbours.
    std::vector<QAbstractButton*> buttons{controlsOf(*window).showAtStartBox,
                                          controlsOf(*window).tooltipsBox};
    for (QRadioButton* item : window->findChildren<QRadioButton*>())
        buttons.push_back(item);
    for (QAbstractButton* b : buttons)
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
    EXPECT_EQ(controlsOf(*window).showAtStartBox->x(), controlsOf(*window).tooltipsBox->x())
        << "the options stay in one column";
    for (QCheckBox* option :
         {controlsOf(*window).showAtStartBox, controlsOf(*window).tooltipsBox}) {
        // Both comparisons are strict, so an option shares no pixel column with the spin button on
        // its left or the scale group on its right.
        EXPECT_GT(option->x(), controlsOf(*window).decimalsSpin->geometry().right());
        EXPECT_LT(option->geometry().right(), controlsOf(*window).scaleGroup->x());
    }
    // The push button's own minimum width is no measure here: its caption is.
    const QFontMetrics metrics(controlsOf(*window).quitButton->font());
    // Asks for more than 8 pixels beyond the bare caption: a caption 50 pixels wide needs a button
    // of at least 59.
    EXPECT_LT(metrics.horizontalAdvance(QStringLiteral("Quitter")) + 8,
              controlsOf(*window).quitButton->width());
}

TEST_F(MainWindowLayout, RadioGroupsListTheirItemsWithTheDesignedSelection)
{
    // The inner parentheses keep the commas of the list from splitting the macro's arguments. The
    // order matters beyond this test, as others reach the items by index, with Euro at 1 checked
    // at the start.
    EXPECT_EQ(itemTexts(controlsOf(*window).currencyGroup), (QStringList{"&Franc", "&Euro"}));
    EXPECT_EQ(itemTexts(controlsOf(*window).scaleGroup),
              (QStringList{"0 à 100", "101 à 1 000", "1 001 à 10 000", "10 001 à 100 000",
                           "100 001 à 1 000 000"}));
    EXPECT_TRUE(
        controlsOf(*window).currencyGroup->findChildren<QRadioButton*>().at(1)->isChecked());
    EXPECT_TRUE(controlsOf(*window).scaleGroup->findChildren<QRadioButton*>().at(0)->isChecked());
}

TEST_F(MainWindowLayout, ReadOnlyDecimalsAndChecks)
{
    EXPECT_TRUE(controlsOf(*window).decimalsEdit->isReadOnly());
    EXPECT_EQ(controlsOf(*window).decimalsEdit->maxLength(), 1);
    EXPECT_TRUE(controlsOf(*window).showAtStartBox->isChecked());
    EXPECT_TRUE(controlsOf(*window).tooltipsBox->isChecked());
    EXPECT_FALSE(controlsOf(*window).helpButton->icon().isNull());
    EXPECT_EQ(controlsOf(*window).helpButton->iconSize(), QSize(16, 13));
}

TEST_F(MainWindowLayout, UnitNamesArePaintedOnYellow)
{
    for (QLabel* unit : {controlsOf(*window).unitsLabel, controlsOf(*window).hundredthsLabel}) {
        const QImage picture = unit->grab().toImage();
        EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 255, 0)) << unit->text().toStdString();
    }
}

TEST_F(MainWindowLayout, AmountsSitInsideTheConversionFrameOneAboveTheOther)
{
    const QRect inside = controlsOf(*window).conversionBox->contentsRect();
    EXPECT_EQ(controlsOf(*window).francsDisplay->parentWidget(), controlsOf(*window).conversionBox);
    EXPECT_EQ(controlsOf(*window).eurosDisplay->parentWidget(), controlsOf(*window).conversionBox);
    for (AmountDisplay* amount :
         {controlsOf(*window).francsDisplay, controlsOf(*window).eurosDisplay}) {
        EXPECT_EQ(amount->x(), 8);
        EXPECT_TRUE(inside.contains(amount->geometry())) << amount->y();
    }
    // bottom() is the last row inside the display, so the lower one may start on the very next row
    // but not share one.
    EXPECT_LT(controlsOf(*window).francsDisplay->geometry().bottom(),
              controlsOf(*window).eurosDisplay->y());
}

// The controls are built in the window's own face, and the application keeps the desktop's fonts,
// for all and for a kind of widget, for the boxes, menus and tooltips to come.
TEST_F(MainWindowTest, BuildingTheWindowLeavesTheApplicationFontsAsTheyWere)
{
    // Three points more than the application font makes the message box font distinct, so the
    // window replacing it with the general font would be noticed.
    QFont boxFont = QApplication::font();
    boxFont.setPointSize(boxFont.pointSize() + 3);
    QApplication::setFont(boxFont, "QMessageBox");
    const QFont before = QApplication::font();
    makeWindow();
    EXPECT_EQ(QApplication::font(), before);
    EXPECT_EQ(QApplication::font("QMessageBox"), boxFont);
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
        EXPECT_EQ(edit->font(), window->font()) << edit->objectName().toStdString();
    // Setting the font without a class name also drops the one set for QMessageBox, so it does not
    // carry over into later tests.
    QApplication::setFont(before);
}

TEST_F(MainWindowLayout, FixedDialogThatStaysOnTop)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarvelle"));
    EXPECT_EQ(window->size(), QSize(427, 208));
    EXPECT_EQ(window->minimumSize(), QSize(427, 208));
    EXPECT_EQ(window->maximumSize(), QSize(427, 208));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(MainWindowLayout, TabWalksTheDesignedOrderFromTheUnitsSlider)
{
    EXPECT_EQ(QApplication::focusWidget(), controlsOf(*window).unitsSlider);
    QWidget* checkedCurrency =
        controlsOf(*window).currencyGroup->findChildren<QRadioButton*>().at(1);
    QWidget* checkedScale = controlsOf(*window).scaleGroup->findChildren<QRadioButton*>().at(0);
    // A radio group is one stop, its checked item.
    const std::vector<QWidget*> order{controlsOf(*window).unitsSlider,
                                      controlsOf(*window).hundredthsSlider,
                                      controlsOf(*window).rateEdit,
                                      controlsOf(*window).helpButton,
                                      controlsOf(*window).quitButton,
                                      checkedCurrency,
                                      controlsOf(*window).decimalsEdit,
                                      controlsOf(*window).decimalsSpin,
                                      controlsOf(*window).showAtStartBox,
                                      controlsOf(*window).tooltipsBox,
                                      checkedScale,
                                      controlsOf(*window).unitsSlider};
    // Twelve entries and eleven key presses: the walk starts at the units slider and must come
    // back to it, so the wrap-around is checked too. The whole walk is recorded before any
    // comparison, so a failure shows each stop that differs.
    std::vector<QWidget*> walked{QApplication::focusWidget()};
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.push_back(QApplication::focusWidget());
    }
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(walked[i], order[i])
            << "stop " << i << ": " << (walked[i] ? walked[i]->metaObject()->className() : "none");
}

TEST_F(MainWindowLayout, TabEntersACurrencyGroupAtItsNewlyCheckedItem)
{
    QRadioButton* francs = controlsOf(*window).currencyGroup->findChildren<QRadioButton*>().at(0);
    francs->click();
    // The quit button is the stop just before the currency group, so one Tab enters the group and
    // a second must leave it, without stopping at the other item.
    controlsOf(*window).quitButton->setFocus();
    QTest::keyClick(controlsOf(*window).quitButton, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), francs);
    QTest::keyClick(francs, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), controlsOf(*window).decimalsEdit);
}

struct TooltipCase {
    const char* hovered;
    // std::function takes lambdas that return different widget classes, such as a label or a radio
    // button, and converts each result to QWidget*; a plain function pointer would not.
    std::function<QWidget*(MainWindow&)> find;
    QString shown;
};

// What resting the mouse on a control shows: its own tooltip, that of its enclosing box, or none.
const std::vector<TooltipCase> hovers = {
    {"Label1", [](MainWindow& w) { return controlsOf(w).eurosDisplay; },
     "zone jaune : monnaie à convertir\nzone verte : conversion."},
    {"Label2", [](MainWindow& w) { return controlsOf(w).francsDisplay; },
     "zone jaune : monnaie à convertir\nzone verte : conversion."},
    {"&Franc",
     [](MainWindow& w) { return controlsOf(w).currencyGroup->findChildren<QRadioButton*>().at(0); },
     "Choix de la monnaie\nà convertir."},
    {"Label3", [](MainWindow& w) { return controlsOf(w).unitsLabel; }, unitsTip},
    {"Btnaide", [](MainWindow& w) { return controlsOf(w).helpButton; },
     "Affiche l'aide.\nnotamment les\ntouches de raccourci."},
    {"SpinB", [](MainWindow& w) { return controlsOf(w).decimalsSpin; }, decimalsTip},
    {"Edit1", [](MainWindow& w) { return controlsOf(w).rateEdit; }, ""},
    {"Label6", [](MainWindow& w) { return labelWithText(w, "Nombre de\ndécimales :"); }, ""},
    {"RxSlider1", [](MainWindow& w) { return controlsOf(w).unitsSlider; }, ""},
};

TEST_F(MainWindowLayout, HoveringShowsOwnOrEnclosingTooltip)
{
    for (const TooltipCase& c : hovers) {
        SCOPED_TRACE(c.hovered);
        EXPECT_EQ(tooltipShownFor(c.find(*window)), c.shown);
    }
}

TEST_F(MainWindowLayout, AffAidSwitchesEveryTooltipOffAndOn)
{
    std::vector<QWidget*> withTips;
    for (const DesignedControl& c : designedControls())
        if (!c.tooltip.isEmpty())
            withTips.push_back(c.find(*window));
    // Added by hand: the designed controls are direct children of the window, whereas this display
    // sits inside the conversion frame.
    withTips.push_back(controlsOf(*window).eurosDisplay);

    // The box is checked at the start, so the first click switches the tooltips off and the second
    // on again; the same widgets are asked both times.
    controlsOf(*window).tooltipsBox->click();
    ASSERT_FALSE(controlsOf(*window).tooltipsBox->isChecked());
    for (QWidget* w : withTips)
        EXPECT_EQ(tooltipShownFor(w), QString()) << w->metaObject()->className();

    controlsOf(*window).tooltipsBox->click();
    ASSERT_TRUE(controlsOf(*window).tooltipsBox->isChecked());
    for (QWidget* w : withTips)
        EXPECT_FALSE(tooltipShownFor(w).isEmpty()) << w->metaObject()->className();
}

}  // namespace
