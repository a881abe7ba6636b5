/*
 * Checks what the main window and the help window expose through Qt's accessible interfaces:
 * roles, names, values, relations and actions. Small helpers fetch an object's interface, and
 * tables pair each control with the reading expected of it. The MainWindowAccessibility tests each
 * start from a shown window with fresh settings. AccessibleActions instead builds two windows in
 * turn, drives one by key and the other by accessible action, and compares the amounts and the
 * recompute counts.
 */
#include "tests/ui/help_window_parts.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/help/help_window.h"
#include "ui/widgets/amount_display.h"
#include "ui/widgets/radio_group_box.h"
#include "ui/widgets/slider_widget.h"
#include "ui/widgets/spin_button.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The windows as assistive technology reads them, through the same accessible interfaces the
// desktop's accessibility bus serves.

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    // Qt keeps the interface it returns in its own cache, so callers must not delete it. The
    // result can be null, which is why the tests over many controls assert it before reading.
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject* object)
{
    // The object must have an accessible interface, since the pointer is used without a check.
    return accessible(object)->text(QAccessible::Name);
}

QStringList actionsOf(QObject* object)
{
    QAccessibleActionInterface* actions = accessible(object)->actionInterface();
    // An object without actions gives an empty list, so a test looking for one action fails on its
    // expectation instead of on a null pointer.
    return actions ? actions->actionNames() : QStringList();
}

void act(QObject* object, const QString& action)
{
    QAccessibleActionInterface* actions = accessible(object)->actionInterface();
    // A fatal assertion only compiles in a function that returns void, and it leaves this helper
    // alone: the calling test runs on after the failure.
    ASSERT_NE(actions, nullptr) << "no actions to do " << action.toStdString();
    actions->doAction(action);
}

struct Reading {
    QAccessible::Role role;
    QString name;
    // Rows may leave this out. Since empty means not checked, a row can't demand that a control
    // have no description.
    QString description = QString();  // empty: not checked
};

// Every control of the main window on a first run (euros converted, both amounts 0,00).
const std::vector<std::pair<std::function<QWidget*(MainWindow&)>, Reading>> mainControls = {
    {[](MainWindow& w) { return controlsOf(w).unitsSlider; }, {QAccessible::Slider, "Euros"}},
    {[](MainWindow& w) { return controlsOf(w).hundredthsSlider; }, {QAccessible::Slider, "Cents"}},
    {[](MainWindow& w) { return controlsOf(w).rateEdit; }, {QAccessible::EditableText, "Taux"}},
    {[](MainWindow& w) { return controlsOf(w).helpButton; },
     {QAccessible::Button, "Aide", "Affiche l'aide.\nnotamment les\ntouches de raccourci."}},
    {[](MainWindow& w) { return controlsOf(w).quitButton; }, {QAccessible::Button, "Quitter"}},
    {[](MainWindow& w) { return controlsOf(w).currencyGroup; },
     {QAccessible::Grouping, "Monnaie : "}},
    {[](MainWindow& w) { return controlsOf(w).currencyGroup->items()[0]; },
     {QAccessible::RadioButton, "Franc"}},
    {[](MainWindow& w) { return controlsOf(w).currencyGroup->items()[1]; },
     {QAccessible::RadioButton, "Euro"}},
    {[](MainWindow& w) { return controlsOf(w).conversionBox; },
     {QAccessible::Grouping, "Conversion : "}},
    {[](MainWindow& w) { return controlsOf(w).francsDisplay; },
     {QAccessible::StaticText, "0,00", "Francs"}},
    {[](MainWindow& w) { return controlsOf(w).eurosDisplay; },
     {QAccessible::StaticText, "0,00", "Euros"}},
    {[](MainWindow& w) { return controlsOf(w).decimalsEdit; },
     {QAccessible::EditableText, "Nombre de décimales"}},
    {[](MainWindow& w) { return controlsOf(w).decimalsSpin; },
     {QAccessible::SpinBox, "Nombre de décimales"}},
    {[](MainWindow& w) { return controlsOf(w).showAtStartBox; },
     {QAccessible::CheckBox, "Visible Démarrage"}},
    {[](MainWindow& w) { return controlsOf(w).tooltipsBox; },
     {QAccessible::CheckBox, "Affiche aide"}},
    {[](MainWindow& w) { return controlsOf(w).scaleGroup; },
     {QAccessible::Grouping, "Echelles Francs/Euros"}},
    {[](MainWindow& w) { return controlsOf(w).scaleGroup->items()[4]; },
     {QAccessible::RadioButton, "100 001 à 1 000 000"}},
    {[](MainWindow& w) { return controlsOf(w).unitsLabel; }, {QAccessible::StaticText, "Euros"}},
    {[](MainWindow& w) { return controlsOf(w).hundredthsLabel; },
     {QAccessible::StaticText, "Cents"}},
};

class MainWindowAccessibility : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base class makes the settings folder, which makeWindow needs for its path, so it has
        // to come first.
        MainWindowTest::SetUp();
        // The default separators, a comma and a space, are passed in explicitly, so amounts such
        // as 0,00 don't depend on the run's regional settings.
        makeWindow();
        // Waits until the window is active; the slider test needs this, because it expects one
        // slider to hold the keyboard focus.
        showWindow();
    }
};

TEST_F(MainWindowAccessibility, EveryControlHasItsRoleAndName)
{
    // The window itself has no row in the table, so its role and title are checked apart.
    EXPECT_EQ(accessible(window.get())->role(), QAccessible::Window);
    EXPECT_EQ(nameOf(window.get()), "Tarvelle");
    for (const auto& [find, reading] : mainControls) {
        QWidget* control = find(*window);
        // Names the row in any failure below, which would otherwise show only the loop's line.
        SCOPED_TRACE(reading.name.toStdString());
        QAccessibleInterface* face = accessible(control);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), reading.role);
        EXPECT_EQ(face->text(QAccessible::Name), reading.name);
        if (!reading.description.isEmpty()) {
            EXPECT_EQ(face->text(QAccessible::Description), reading.description);
        }
    }
}

// Whatever the keyboard reaches, a screen reader can name, and none of it is an anonymous client
// area.
TEST_F(MainWindowAccessibility, NoFocusableControlIsNamelessOrOfNoRole)
{
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // isVisibleTo leaves out controls hidden within the window, at whatever depth, and NoFocus
        // those that accept focus from neither keyboard nor mouse.
        if (!control->isVisibleTo(window.get()) || control->focusPolicy() == Qt::NoFocus)
            continue;
        SCOPED_TRACE(control->metaObject()->className());
        QAccessibleInterface* face = accessible(control);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
        // Client is the role Qt gives a plain widget that has none of its own, so a custom control
        // without a proper interface is caught here.
        EXPECT_NE(face->role(), QAccessible::Client);
        EXPECT_TRUE(face->state().focusable);
    }
}

TEST_F(MainWindowAccessibility, SlidersReadTheirValueRangeAndStepAndTheFocus)
{
    // Asks for the interface anew on each use, so the checks after the scale change don't rest on
    // a pointer taken before it.
    const auto value = [](QObject* o) { return accessible(o)->valueInterface(); };
    ASSERT_NE(value(controlsOf(*window).unitsSlider), nullptr);
    EXPECT_EQ(value(controlsOf(*window).unitsSlider)->currentValue(), 0);
    EXPECT_EQ(value(controlsOf(*window).unitsSlider)->minimumValue(), 0);
    EXPECT_EQ(value(controlsOf(*window).unitsSlider)->maximumValue(), 100);
    EXPECT_EQ(value(controlsOf(*window).unitsSlider)->minimumStepSize(), 1);
    EXPECT_EQ(value(controlsOf(*window).hundredthsSlider)->maximumValue(), 99);
    // Nothing has been clicked yet, so this is where the focus lands when the window opens.
    EXPECT_TRUE(accessible(controlsOf(*window).unitsSlider)->state().focused);
    EXPECT_FALSE(accessible(controlsOf(*window).hundredthsSlider)->state().focused);

    // Another scale and the other currency: the range and the name follow.
    controlsOf(*window).scaleGroup->items()[2]->click();
    controlsOf(*window).currencyGroup->items()[0]->click();
    // Scale item 2 covers 1001 to 10000. The earlier value, 0, lies below that range, so the
    // slider now reads its new minimum, 1001.
    EXPECT_EQ(value(controlsOf(*window).unitsSlider)->currentValue(), 1001);
    EXPECT_EQ(value(controlsOf(*window).unitsSlider)->minimumValue(), 1001);
    EXPECT_EQ(value(controlsOf(*window).unitsSlider)->maximumValue(), 10000);
    EXPECT_EQ(nameOf(controlsOf(*window).unitsSlider), "Francs");
    EXPECT_EQ(nameOf(controlsOf(*window).hundredthsSlider), "Centimes");
    // The text form is plain digits, without the thousands separator that the scale captions show.
    EXPECT_EQ(accessible(controlsOf(*window).unitsSlider)->text(QAccessible::Value), "1001");
}

TEST_F(MainWindowAccessibility, SpinButtonReadsTheDecimalsItChanges)
{
    // This pointer is kept across the changes below, so the later checks show that it reads the
    // current number, not the one at the time it was fetched.
    QAccessibleValueInterface* value =
        accessible(controlsOf(*window).decimalsSpin)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue(), 2);
    EXPECT_EQ(value->minimumValue(), 2);
    EXPECT_EQ(value->maximumValue(), 5);
    EXPECT_EQ(value->minimumStepSize(), 1);
    // One step takes 2 decimals to 3, and the displayed amount follows: 0,00 becomes 0,000.
    act(controlsOf(*window).decimalsSpin, QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(value->currentValue(), 3);
    EXPECT_EQ(accessible(controlsOf(*window).decimalsSpin)->text(QAccessible::Value), "3");
    EXPECT_EQ(controlsOf(*window).eurosDisplay->text(), "0,000");

    // A value set outright goes there click by click, and no further than the arrows go.
    value->setCurrentValue(9);
    // From 3, the request for 9 passes 4 and ends at the maximum, 5, so the amount shows five
    // decimals.
    EXPECT_EQ(value->currentValue(), 5);
    EXPECT_EQ(controlsOf(*window).eurosDisplay->text(), "0,00000");
    // Going back down to 2 tests the other direction and sets the number that the text check below
    // expects.
    value->setCurrentValue(2);
    EXPECT_EQ(controlsOf(*window).decimalsEdit->text(), "2");

    // Its text is the number, as a stock spin box's is.
    QAccessibleTextInterface* text = accessible(controlsOf(*window).decimalsSpin)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), "2");

    // The spin button controls the field, and is controlled by nothing.
    const auto spin = accessible(controlsOf(*window).decimalsSpin);
    const auto controlled = spin->relations(QAccessible::Controlled);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(controlled.size(), 1);
    EXPECT_EQ(controlled.front().first->object(), controlsOf(*window).decimalsEdit);
    EXPECT_TRUE(spin->relations(QAccessible::Controller).isEmpty());
    // The field changes nothing: the spin button's watch on it is no control of the field's.
    EXPECT_TRUE(
        accessible(controlsOf(*window).decimalsEdit)->relations(QAccessible::Controlled).isEmpty());
}

// What the window's tree holds is all on screen: nothing hidden is read out.
TEST_F(MainWindowAccessibility, NothingHiddenIsInTheTree)
{
    // A std::function lets the lambda call itself through the captured reference. A fatal
    // assertion inside ends only the current level of the walk; the levels above it go on.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            ASSERT_NE(child, nullptr);
            // Nodes that don't stand for a widget, such as the parts of a composite control, skip
            // the visibility check, but their children are still walked.
            if (auto* widget = qobject_cast<QWidget*>(child->object())) {
                EXPECT_TRUE(widget->isVisible()) << widget->objectName().toStdString() << " "
                                                 << child->text(QAccessible::Name).toStdString();
            }
            walk(child);
        }
    };
    walk(accessible(window.get()));
}

struct ActionCase {
    const char* name;
    std::function<QWidget*(MainWindow&)> control;
    std::int32_t start;  // of the slider acted on (the spin button starts at 2 decimals)
    QString action;
    Qt::Key key;
    // Large enough in some rows to run into the end of the range. DecimalsUp starts at 2 and makes
    // four steps: 3, 4, 5, then one more against the maximum.
    int times;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ActionCase. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each action beside the key it stands for, from where the key changes something and from the
// ends, where it changes nothing.
const ActionCase actionCases[] = {
    {"UnitsIncrease", [](MainWindow& w) { return controlsOf(w).unitsSlider; }, 41, "Increase",
     Qt::Key_Right, 3},
    {"UnitsIncreaseAtTheEnd", [](MainWindow& w) { return controlsOf(w).unitsSlider; }, 99,
     "Increase", Qt::Key_Right, 3},
    {"UnitsDecrease", [](MainWindow& w) { return controlsOf(w).unitsSlider; }, 2, "Decrease",
     Qt::Key_Left, 4},
    {"HundredthsIncrease", [](MainWindow& w) { return controlsOf(w).hundredthsSlider; }, 97,
     "Increase", Qt::Key_Right, 3},
    {"HundredthsDecrease", [](MainWindow& w) { return controlsOf(w).hundredthsSlider; }, 1,
     "Decrease", Qt::Key_Left, 2},
    {"DecimalsUp", [](MainWindow& w) { return controlsOf(w).decimalsSpin; }, 0, "Increase",
     Qt::Key_Up, 4},
    {"DecimalsDown", [](MainWindow& w) { return controlsOf(w).decimalsSpin; }, 0, "Decrease",
     Qt::Key_Down, 2},
};

class AccessibleActions : public MainWindowTest, public ::testing::WithParamInterface<ActionCase> {
protected:
    struct Outcome {
        // Kept as displayed text, so a difference in rounding or number of decimals counts as well
        // as one in value.
        std::vector<QString> amounts;  // both amounts after each step
        int recomputes;
    };

    // A fresh window at the case's start; `step` is then made `times` times.
    Outcome run(const std::function<void(QWidget*)>& step)
    {
        // Each run gets its own folder, so settings saved by the window driven by key can't change
        // the start of the one driven by action.
        useFreshSettingsFolder();
        makeWindow();
        showWindow();
        const ActionCase& c = GetParam();
        QWidget* control = c.control(*window);
        // Only sliders take the start value. The spin button isn't one, so its rows' 0 is ignored
        // and it begins at the 2 decimals of a first run.
        if (auto* slider = qobject_cast<SliderWidget*>(control)) {
            accessible(slider)->valueInterface()->setCurrentValue(c.start);
            // Confirms that the start was accepted: a value outside the slider's range would
            // otherwise make the row test another position than it states.
            EXPECT_EQ(accessible(slider)->valueInterface()->currentValue(), c.start);
        }
        control->setFocus();
        // Set to zero after the start value and the focus, so that only recomputes caused by the
        // steps are counted.
        window->recomputes = 0;
        Outcome outcome{{}, 0};
        for (int i = 0; i < c.times; ++i) {
            step(control);
            outcome.amounts.push_back(controlsOf(*window).francsDisplay->text() + " / "
                                      + controlsOf(*window).eurosDisplay->text());
        }
        // Read before the window goes, as the counter is its member.
        outcome.recomputes = window->recomputes;
        // The window is destroyed here, before the next run replaces the folder that holds its
        // settings file.
        window.reset();
        return outcome;
    }
};

TEST_P(AccessibleActions, ChangeTheAmountsExactlyAsTheKeyDoes)
{
    const ActionCase& c = GetParam();
    const Outcome byKey = run([&](QWidget* control) { QTest::keyClick(control, c.key); });
    const Outcome byAction = run([&](QWidget* control) { act(control, c.action); });
    // Compares the amounts after every step, so two paths that differ midway and meet at the end
    // still fail.
    EXPECT_EQ(byAction.amounts, byKey.amounts);
    // Catches an action that reaches the same amounts with more or fewer recomputes than the key,
    // which the texts alone wouldn't show.
    EXPECT_EQ(byAction.recomputes, byKey.recomputes);
    // Without this, a key and an action that both did nothing would compare equal and pass.
    EXPECT_GT(byKey.recomputes, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AccessibleActions, ::testing::ValuesIn(actionCases),
                         [](const ::testing::TestParamInfo<ActionCase>& test) {
                             // The case name becomes part of the test's name, so it must be unique
                             // in the table and hold only letters, digits and underscores.
                             return std::string(test.param.name);
                         });

TEST(HelpWindowAccessibility, EveryControlHasItsRoleAndName)
{
    // The pixmap is never painted on, because only the icon's role and name are checked, not its
    // picture.
    HelpWindow help(QIcon(QPixmap(32, 32)));
    help.show();
    // Being exposed is enough here: unlike the main window's tests, this one checks no focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    EXPECT_EQ(nameOf(&help), "Aide de Tarvelle");
    // Collected once the window is shown, because it makes its controls on first showing.
    const std::vector<std::pair<QObject*, Reading>> controls = {
        {partsOf(help).okButton, {QAccessible::Button, "OK"}},
        {partsOf(help).text, {QAccessible::EditableText, "Texte de l'aide"}},
        {partsOf(help).icon, {QAccessible::Graphic, "Icône de Tarvelle"}},
    };
    for (const auto& [control, reading] : controls) {
        SCOPED_TRACE(reading.name.toStdString());
        EXPECT_EQ(accessible(control)->role(), reading.role);
        EXPECT_EQ(nameOf(control), reading.name);
    }
    // The help text keeps the role of editable text, so this state is what tells a screen reader
    // that it can't be changed.
    EXPECT_TRUE(accessible(partsOf(help).text)->state().readOnly);
    EXPECT_TRUE(
        actionsOf(partsOf(help).okButton).contains(QAccessibleActionInterface::pressAction()));
    help.hide();
}

}  // namespace
