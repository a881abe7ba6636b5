/*
 * Drives a shown main window with simulated key presses and checks the net result in slider
 * values, recompute counts, shown amounts, clipboard, focus, button clicks and help requests.
 * Three tables of cases carry much of it: a row brings the window to a known state, sends one key
 * through press() and compares the outcome. press() follows the application's focus, so a test
 * places the focus before it sends a key. The key and copy tables run in loops, where clipboard
 * and focus outlive a row and are set anew. The letter table is a parameterised test with a new
 * window for each row.
 */
#include "settings/stored_properties.h"
#include "tests/common/modifier_sets.h"
#include "tests/common/setting_writes.h"
#include "tests/ui/control_values.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/widgets/amount_display.h"
#include "ui/widgets/radio_group_box.h"
#include "ui/widgets/slider_widget.h"
#include "ui/widgets/spin_button.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include <memory>
#include <sstream>
#include <vector>

namespace {

// Names the control that holds the keyboard focus when a case sends its key. The controls exist
// only once a window is built, so the static table holds these names and focusTarget() turns them
// into widgets for the window at hand.
enum class Focus { units, hundredths, rate, decimals, quitButton, scaleItem, none };

QWidget* focusTarget(MainWindow& w, Focus focus)
{
    switch (focus) {
    case Focus::units:
        return controlsOf(w).unitsSlider;
    case Focus::hundredths:
        return controlsOf(w).hundredthsSlider;
    case Focus::rate:
        return controlsOf(w).rateEdit;
    case Focus::decimals:
        return controlsOf(w).decimalsEdit;
    case Focus::quitButton:
        return controlsOf(w).quitButton;
    case Focus::scaleItem:
        // The item is looked up by the group's checked index, so an item must be checked:
        // checkedItem() gives -1 when none is, and at() takes no negative index. The caller's
        // setAmount() has clicked one beforehand.
        return controlsOf(w).scaleGroup->items().at(checkedItem(controlsOf(w).scaleGroup));
    case Focus::none:
        return nullptr;
    }
    return nullptr;
}

using namespace modifierSets;

const char* focusName(Focus focus)
{
    switch (focus) {
    case Focus::units:
        return "units slider";
    case Focus::hundredths:
        return "hundredths slider";
    case Focus::rate:
        return "rate";
    case Focus::decimals:
        return "decimals";
    case Focus::quitButton:
        return "quit button";
    case Focus::scaleItem:
        return "scale item";
    case Focus::none:
        return "no control";
    }
    return "?";
}

// One key press and its net effect. For example {0, Focus::units, 90, Qt::Key_Right, alt, 100, 1}
// puts the units slider at 90 on the first scale, presses Alt+Right, and expects 100 after exactly
// one recomputation; the same row with start 95 expects 95 and none, as 105 would pass the bound
// of 100.
struct KeyCase {
    // Index of the item in the scale group: 0 allows 0 to 100 units, 1 allows 101 to 1000, and 4
    // reaches 1000000. The start value of the units slider has to lie in that range.
    int scale;
    Focus focus;
    std::int32_t
        start;  // value of the focused slider, or of the units slider when no slider is focused
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::int32_t expected;
    // Growth of the window's counter during the key press: 1 when the value changes, 0 when the
    // key is ignored or the slider already stands at the bound, as with End at 100.
    int recomputes;
};

std::ostream& operator<<(std::ostream& os, const KeyCase& c)
{
    return os << "scale " << c.scale << ", focus on " << focusName(c.focus) << ", start " << c.start
              << ", key " << QKeySequence(c.key | c.modifiers).toString().toStdString();
}

// What a key press does to the amount sliders, the window's shortcuts and the slider's own keys
// together: the window decides first, then the focused slider gets what the window left it.
const std::vector<KeyCase> keyCases = {
    // The slider's own keys, no modifier.
    {0, Focus::units, 50, Qt::Key_Right, none, 51, 1},
    {0, Focus::units, 50, Qt::Key_Left, none, 49, 1},
    {0, Focus::units, 50, Qt::Key_Home, none, 0, 1},
    {0, Focus::units, 50, Qt::Key_End, none, 100, 1},
    {0, Focus::units, 100, Qt::Key_Right, none, 100, 0},
    {0, Focus::units, 100, Qt::Key_End, none, 100, 0},
    {0, Focus::units, 0, Qt::Key_Left, none, 0, 0},
    {1, Focus::units, 101, Qt::Key_Left, none, 101, 0},
    {1, Focus::units, 101, Qt::Key_Home, none, 101, 0},
    {0, Focus::hundredths, 50, Qt::Key_Right, none, 51, 1},
    {0, Focus::hundredths, 50, Qt::Key_End, none, 99, 1},
    {0, Focus::hundredths, 50, Qt::Key_Home, none, 0, 1},
    {0, Focus::hundredths, 50, Qt::Key_Left, none, 49, 1},
    // Coarse steps of the window on the units slider, ignored when they would pass a bound.
    {0, Focus::units, 95, Qt::Key_Right, alt, 95, 0},
    {0, Focus::units, 90, Qt::Key_Right, alt, 100, 1},
    {0, Focus::units, 50, Qt::Key_Left, alt, 40, 1},
    {0, Focus::units, 5, Qt::Key_Left, alt, 5, 0},
    {0, Focus::units, 0, Qt::Key_Right, ctrl, 100, 1},
    // The keypad's arrows and Home act as the main block's.
    {0, Focus::units, 50, Qt::Key_Right, Qt::KeypadModifier, 51, 1},
    {0, Focus::units, 50, Qt::Key_Home, Qt::KeypadModifier, 0, 1},
    {0, Focus::units, 50, Qt::Key_Left, Qt::KeypadModifier | alt, 40, 1},
    {0, Focus::hundredths, 50, Qt::Key_Right, Qt::KeypadModifier | alt, 60, 1},
    // The window's step alone: the slider adds no step of its own to it.
    {1, Focus::units, 500, Qt::Key_Right, ctrl, 600, 1},
    {1, Focus::units, 500, Qt::Key_Left, alt, 490, 1},
    {0, Focus::units, 1, Qt::Key_Right, ctrl, 1, 0},
    {0, Focus::units, 0, Qt::Key_Right, shift, 0, 0},
    {0, Focus::units, 0, Qt::Key_Right, ctrlShift, 0, 0},
    {1, Focus::units, 101, Qt::Key_Left, alt, 101, 0},
    {2, Focus::units, 5000, Qt::Key_Right, shift, 6000, 1},
    {2, Focus::units, 5000, Qt::Key_Left, shift, 4000, 1},
    {2, Focus::units, 5000, Qt::Key_Left, ctrl, 4900, 1},
    {4, Focus::units, 990000, Qt::Key_Right, ctrlShift, 1000000, 1},
    {4, Focus::units, 990001, Qt::Key_Right, ctrlShift, 990001, 0},
    {4, Focus::units, 500000, Qt::Key_Left, ctrlShift, 490000, 1},
    // Other sets do nothing on the units slider.
    {0, Focus::units, 50, Qt::Key_Right, ctrl | alt, 50, 0},
    {0, Focus::units, 50, Qt::Key_Right, alt | shift, 50, 0},
    {0, Focus::units, 50, Qt::Key_Left, alt | shift, 50, 0},
    {0, Focus::units, 50, Qt::Key_Right, meta, 50, 0},
    {0, Focus::units, 50, Qt::Key_Left, meta | alt, 50, 0},
    {0, Focus::units, 50, Qt::Key_Right, altGr | alt, 50, 0},
    {0, Focus::units, 50, Qt::Key_Home, shift, 50, 0},
    {0, Focus::units, 50, Qt::Key_Home, ctrl, 50, 0},
    {0, Focus::units, 50, Qt::Key_Home, alt, 50, 0},
    {0, Focus::units, 50, Qt::Key_End, ctrl, 50, 0},
    {0, Focus::units, 50, Qt::Key_End, shift, 50, 0},
    {0, Focus::units, 50, Qt::Key_Up, none, 50, 0},
    {0, Focus::units, 50, Qt::Key_Down, none, 50, 0},
    {0, Focus::units, 50, Qt::Key_Up, alt, 50, 0},
    {0, Focus::units, 50, Qt::Key_Down, ctrlShift, 50, 0},
    {0, Focus::units, 50, Qt::Key_PageUp, none, 50, 0},
    {0, Focus::units, 50, Qt::Key_PageDown, none, 50, 0},
    // The hundredths slider: only Alt steps, within 0..99.
    {0, Focus::hundredths, 95, Qt::Key_Right, alt, 95, 0},
    {0, Focus::hundredths, 89, Qt::Key_Right, alt, 99, 1},
    {0, Focus::hundredths, 50, Qt::Key_Left, alt, 40, 1},
    {0, Focus::hundredths, 9, Qt::Key_Left, alt, 9, 0},
    {0, Focus::hundredths, 50, Qt::Key_Right, ctrl, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_Right, shift, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_Left, ctrlShift, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_Right, ctrlShift, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_Left, shift, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_Right, ctrl | alt, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_Left, alt | shift, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_Right, meta, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_Right, altGr | alt, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_Home, ctrl, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_Home, alt, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_End, shift, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_Up, none, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_Down, none, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_PageUp, none, 50, 0},
    {0, Focus::hundredths, 50, Qt::Key_PageDown, none, 50, 0},
    // Steps need a focused slider.
    {0, Focus::rate, 50, Qt::Key_Right, alt, 50, 0},
    {0, Focus::rate, 50, Qt::Key_Right, ctrl, 50, 0},
    {0, Focus::decimals, 50, Qt::Key_Right, ctrlShift, 50, 0},
    {0, Focus::quitButton, 50, Qt::Key_Left, alt, 50, 0},
    {0, Focus::scaleItem, 50, Qt::Key_Right, alt, 50, 0},
    {0, Focus::none, 50, Qt::Key_Right, alt, 50, 0},
    {0, Focus::none, 50, Qt::Key_Right, none, 50, 0},
};

// Fixture whose window is built and shown before the test body starts. Showing it matters: the
// application's focus widget lies in the active window, and press() picks its target from there.
class MainWindowKeys : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        makeWindow();
        showWindow();
    }

    // Sends a key where the keyboard is: to the focused control, or to the active window without
    // one.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        // A failed ASSERT leaves this helper only: the failure is recorded, but the calling test
        // goes on without the key having been sent.
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    // Chooses the currency and the scale with the mouse, then sets both sliders as assistive
    // technology does.
    void setAmount(int currency, int scale, std::int32_t units, std::int32_t hundredths)
    {
        clickItem(controlsOf(*window).currencyGroup, currency);
        // The scale is clicked before the units are set because it decides the range of the units
        // slider: 1234 fits the third scale, 1 001 to 10 000, but not the first, 0 to 100.
        clickItem(controlsOf(*window).scaleGroup, scale);
        setValueOf(controlsOf(*window).unitsSlider, units);
        setValueOf(controlsOf(*window).hundredthsSlider, hundredths);
    }
};

TEST_F(MainWindowKeys, NetEffectOfEveryKeyOnTheSliders)
{
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(testing::Message() << c);
        // Resets both sliders from the previous row before the start value goes in. The units
        // value here is provisional: setValueOf() below replaces it on the units slider, or leaves
        // the 0 in place when the hundredths are under test, as those rows use the first scale.
        setAmount(1, c.scale, c.scale == 0 ? 0 : 1001, 0);
        // With the focus on neither slider the units slider is the one watched, so a row such as
        // {0, Focus::rate, 50, Qt::Key_Right, alt, 50, 0} checks that Alt+Right in the rate field
        // leaves it at 50.
        SliderWidget* moved = c.focus == Focus::hundredths ? controlsOf(*window).hundredthsSlider
                                                           : controlsOf(*window).unitsSlider;
        SliderWidget* other = c.focus == Focus::hundredths ? controlsOf(*window).unitsSlider
                                                           : controlsOf(*window).hundredthsSlider;
        setValueOf(moved, c.start);
        ASSERT_EQ(valueOf(moved), c.start);
        QWidget* target = focusTarget(*window, c.focus);
        if (target)
            target->setFocus();
        else if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        // Holds for both kinds of row: the chosen control has the focus, or, with a null target,
        // no control has it. press() then sends the key to the active window.
        ASSERT_EQ(QApplication::focusWidget(), target);
        const std::int32_t otherBefore = valueOf(other);
        const QString shownBefore = controlsOf(*window).eurosDisplay->text();
        // The counter has already grown through setAmount() and setValueOf(), so only the
        // difference across the key press counts.
        const int before = window->recomputes;

        press(c.key, c.modifiers);

        EXPECT_EQ(valueOf(moved), c.expected);
        EXPECT_EQ(valueOf(other), otherBefore);
        EXPECT_EQ(window->recomputes - before, c.recomputes);
        if (c.recomputes == 0) {
            EXPECT_EQ(controlsOf(*window).eurosDisplay->text(), shownBefore);
        }
        // Arrows never take the focus away from a slider (elsewhere they may move it, as in any
        // dialog).
        if (c.focus == Focus::units || c.focus == Focus::hundredths) {
            EXPECT_EQ(QApplication::focusWidget(), target) << "the key moved the focus";
        }
    }
}

// A held key repeats: each repeat is one more step, and the steps that would pass the maximum are
// refused one by one, recomputing nothing.
TEST_F(MainWindowKeys, HeldAltRightRepeatsUpToTheMaximumThenStops)
{
    setAmount(1, 0, 0, 0);
    SliderWidget* slider = controlsOf(*window).unitsSlider;
    slider->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), slider);
    const int before = window->recomputes;
    QTest::keyPress(slider, Qt::Key_Right, alt);
    // One first press and 14 repeats make 15 steps. From 0, ten of them lead to 100, and the other
    // five would give 110, so they change nothing and the counter grows by 10.
    for (int repeat = 1; repeat < 15; ++repeat)
        QTest::simulateEvent(slider, true, Qt::Key_Right, alt, QString(), true);
    QTest::keyRelease(slider, Qt::Key_Right, alt);
    EXPECT_EQ(valueOf(slider), 100);
    EXPECT_EQ(window->recomputes - before, 10);
    EXPECT_EQ(controlsOf(*window).eurosDisplay->text(), QStringLiteral("100,00"));
}

TEST_F(MainWindowKeys, StepsShowAtOnceInBothAmounts)
{
    // Francs are converted here: Alt+Right takes 90 to 100, and 100 / 6.55957 is about 15.2449,
    // shown as 15,24.
    setAmount(0, 0, 90, 0);
    controlsOf(*window).unitsSlider->setFocus();
    press(Qt::Key_Right, alt);
    EXPECT_EQ(controlsOf(*window).francsDisplay->text(), QStringLiteral("100,00"));
    EXPECT_EQ(controlsOf(*window).eurosDisplay->text(), QStringLiteral("15,24"));
}

// One Ctrl+letter press and the exact text it must leave on the clipboard. F copies the francs and
// E the euros, each without thousands separators, while D copies a sentence with the grouped
// amounts, the currency to convert first.
struct CopyCase {
    const char* name;
    // Decimal separator first, then the thousands separator: {u'.', u','} writes 1,234.56.
    Separators separators;
    int currency;
    int scale;
    std::int32_t units;
    std::int32_t hundredths;
    Qt::Key key;
    const char* copied;
};

// Euros 1 234,56 make 8 098,18 francs; francs 1 000,00 make 152,45 euros.
const std::vector<CopyCase> copyCases = {
    {"space, euros, D",
     {u',', u' '},
     1,
     2,
     1234,
     56,
     Qt::Key_D,
     "1 234,56 Euro(s) = 8 098,18 Franc(s)"},
    {"space, euros, E", {u',', u' '}, 1, 2, 1234, 56, Qt::Key_E, "1234,56"},
    {"space, euros, F", {u',', u' '}, 1, 2, 1234, 56, Qt::Key_F, "8098,18"},
    {"space, francs, D",
     {u',', u' '},
     0,
     1,
     1000,
     0,
     Qt::Key_D,
     "1 000,00 Franc(s) = 152,45 Euro(s)"},
    {"space, francs, F", {u',', u' '}, 0, 1, 1000, 0, Qt::Key_F, "1000,00"},
    {"narrow space, euros, D",
     {u',', u'\u202f'},
     1,
     2,
     1234,
     56,
     Qt::Key_D,
     "1\u202f234,56 Euro(s) = 8\u202f098,18 Franc(s)"},
    {"narrow space, euros, E", {u',', u'\u202f'}, 1, 2, 1234, 56, Qt::Key_E, "1234,56"},
    {"narrow space, euros, F", {u',', u'\u202f'}, 1, 2, 1234, 56, Qt::Key_F, "8098,18"},
    {"comma, euros, E", {u'.', u','}, 1, 2, 1234, 56, Qt::Key_E, "1234.56"},
    {"comma, euros, D",
     {u'.', u','},
     1,
     2,
     1234,
     56,
     Qt::Key_D,
     "1,234.56 Euro(s) = 8,098.18 Franc(s)"},
    {"comma, francs, F", {u'.', u','}, 0, 4, 1000000, 99, Qt::Key_F, "1000000.99"},
};

// Reuses press() and setAmount() from MainWindowKeys but starts without a window, so that a test
// can first choose separators or write a settings file that the window is to be built with.
class MainWindowCopies : public MainWindowKeys {
protected:
    void SetUp() override { MainWindowTest::SetUp(); }
};

TEST_F(MainWindowCopies, CtrlKeysCopyTheAmountsAndTheSentence)
{
    for (const CopyCase& c : copyCases) {
        SCOPED_TRACE(c.name);
        useFreshSettingsFolder();
        makeWindow(c.separators);
        showWindow();
        setAmount(c.currency, c.scale, c.units, c.hundredths);
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        controlsOf(*window).unitsSlider->setFocus();
        const int before = window->recomputes;
        press(c.key, ctrl);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.copied));
        EXPECT_EQ(window->recomputes, before);
        window.reset();
    }
}

TEST_F(MainWindowCopies, CtrlFCopiesWhateverControlHasTheFocus)
{
    makeWindow();
    showWindow();
    setAmount(1, 2, 1234, 56);
    // The null entry has to follow a real control: clearing the focus goes through focusWidget(),
    // which must not be null, and in the last round the hundredths slider of the round before
    // still holds it.
    for (QWidget* focus :
         std::vector<QWidget*>{controlsOf(*window).rateEdit, controlsOf(*window).decimalsEdit,
                               controlsOf(*window).quitButton, controlsOf(*window).tooltipsBox,
                               controlsOf(*window).hundredthsSlider, nullptr}) {
        // Each round expects the same 8098,18, so the clipboard is overwritten first; otherwise
        // the text copied in the first round would satisfy the later ones.
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        if (focus)
            focus->setFocus();
        else
            QApplication::focusWidget()->clearFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        press(Qt::Key_F, ctrl);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("8098,18"))
            << (focus ? focus->metaObject()->className() : "no focus");
    }
    EXPECT_EQ(controlsOf(*window).rateEdit->text(), QStringLiteral("6,55957"))
        << "the rate field typed nothing";
}

// Counts the presses of one key that reach a control after the window's preview.
class KeyPressCounter : public QObject {
public:
    // The control becomes the parent, yet the counter is used as a local variable. That works as
    // long as it goes out of scope before the window does: its destructor takes it off the
    // control's child list and event filters, so the control never deletes it.
    KeyPressCounter(QWidget* control, Qt::Key key) : QObject(control), key_(key)
    {
        // A filter sees an event before the control's own handler, so a count of 0 means that the
        // key was taken earlier on, not that the control ignored it.
        control->installEventFilter(this);
    }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only the one key counts. QTest sends the press of a modifier such as Ctrl as an event of
        // its own, and that one may reach the control.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_)
            ++presses;
        return false;
    }

private:
    Qt::Key key_;
};

// Everything a stray key could change in the window's controls.
std::string controlsState(MainWindow& w)
{
    std::ostringstream out;
    // Cursor and selection are part of the state because a stray Ctrl+E would move the cursor and
    // leave the text as it was.
    for (const QLineEdit* edit : {controlsOf(w).rateEdit, controlsOf(w).decimalsEdit})
        out << edit->text().toStdString() << " cursor " << edit->cursorPosition() << " selection '"
            << edit->selectedText().toStdString() << "'; ";
    out << "units " << valueOf(controlsOf(w).unitsSlider) << ", hundredths "
        << valueOf(controlsOf(w).hundredthsSlider) << ", currency "
        << checkedItem(controlsOf(w).currencyGroup) << ", scale "
        << checkedItem(controlsOf(w).scaleGroup) << ", shown at start "
        << controlsOf(w).showAtStartBox->isChecked() << ", tooltips "
        << controlsOf(w).tooltipsBox->isChecked() << ", shown " << w.isVisible();
    return out.str();
}

// On X11 a line edit binds Ctrl+D (delete) and Ctrl+E (end of line) itself: the copies must be
// the only thing these keys do, whatever has the focus.
TEST_F(MainWindowCopies, CopyKeysCopyAndLeaveEveryControlAsItWas)
{
    makeWindow();
    showWindow();
    setAmount(1, 2, 1234, 56);
    const std::pair<Qt::Key, const char*> copies[] = {
        {Qt::Key_F, "8098,18"},
        {Qt::Key_E, "1234,56"},
        {Qt::Key_D, "1 234,56 Euro(s) = 8 098,18 Franc(s)"}};
    QWidget* scaleItem = controlsOf(*window).scaleGroup->findChildren<QRadioButton*>().at(2);
    for (QWidget* focus : std::vector<QWidget*>{
             controlsOf(*window).rateEdit, controlsOf(*window).decimalsEdit,
             controlsOf(*window).unitsSlider, controlsOf(*window).hundredthsSlider,
             controlsOf(*window).quitButton, controlsOf(*window).helpButton,
             controlsOf(*window).tooltipsBox, scaleItem, controlsOf(*window).decimalsSpin}) {
        for (const auto& [key, copied] : copies) {
            SCOPED_TRACE(testing::Message()
                         << focus->metaObject()->className() << " "
                         << focus->objectName().toStdString() << ", Ctrl+" << char(key));
            // The focus moves before the selection and cursor are set: a line edit that loses the
            // focus drops its selection, which would undo the preparation.
            focus->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), focus);
            // Gives stray keys something to change: Ctrl+D would delete the selected characters of
            // the rate, and Ctrl+E would take the cursor from the start to the end of its field.
            controlsOf(*window).rateEdit->setSelection(2, 3);  // "55" selected
            controlsOf(*window).decimalsEdit->setCursorPosition(0);
            const std::string before = controlsState(*window);
            QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
            KeyPressCounter reached(focus, key);

            press(key, ctrl);

            EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(copied));
            EXPECT_EQ(reached.presses, 0) << "the control saw the key too";
            EXPECT_EQ(controlsState(*window), before);
        }
    }
}

// Only a file edited by hand leaves the currency unchosen.
TEST_F(MainWindowCopies, CtrlDWithoutACurrencyCopiesNothing)
{
    ASSERT_TRUE(writeSetting(settingsPath(), mainWindowSection,
                             QStringLiteral("RadioGroup1_ItemIndex"), QStringLiteral("-1")));
    ASSERT_TRUE(writeSetting(settingsPath(), mainWindowSection, QStringLiteral("Edit1_Text"),
                             QStringLiteral("6,55957")));
    makeWindow();
    showWindow();
    ASSERT_EQ(checkedItem(controlsOf(*window).currencyGroup), -1);
    // Sets the units alone: setAmount() would click a currency and end the state under test. With
    // 12 units there is an amount, and only its currency is missing.
    setValueOf(controlsOf(*window).unitsSlider, 12);
    controlsOf(*window).unitsSlider->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    press(Qt::Key_D, ctrl);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
}

TEST_F(MainWindowKeys, F1WithAnyModifiersAsksForHelp)
{
    QSignalSpy help(window.get(), &MainWindow::helpRequested);
    for (QWidget* focus :
         std::vector<QWidget*>{controlsOf(*window).unitsSlider, controlsOf(*window).rateEdit}) {
        focus->setFocus();
        for (Qt::KeyboardModifiers modifiers : {none, shift, ctrl, alt, ctrlShift}) {
            help.clear();
            press(Qt::Key_F1, modifiers);
            // The key asks for help once the key press itself is over.
            EXPECT_EQ(help.count(), 0);
            QCoreApplication::processEvents();
            EXPECT_EQ(help.count(), 1)
                << QKeySequence(Qt::Key_F1 | modifiers).toString().toStdString();
        }
    }
    help.clear();
    controlsOf(*window).helpButton->click();
    EXPECT_EQ(help.count(), 1);
}

TEST_F(MainWindowKeys, AltLetterReachesTheCaptionCtrlLetterDoesNot)
{
    controlsOf(*window).unitsSlider->setFocus();
    RadioGroupBox* currency = controlsOf(*window).currencyGroup;
    ASSERT_EQ(checkedItem(currency), 1);
    press(Qt::Key_F, ctrl);
    // An accelerator clicks only after a delay, so a check right after the key would pass even
    // with a click under way; 150 ms gives such a click the time to show.
    QTest::qWait(150);
    EXPECT_EQ(checkedItem(currency), 1);
    EXPECT_EQ(controlsOf(*window).unitsLabel->text(), QStringLiteral("Euros"));

    // The caption's accelerator clicks the item the way a button shows a click, a moment later.
    press(Qt::Key_F, alt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return checkedItem(currency) == 0; }));
    EXPECT_EQ(controlsOf(*window).unitsLabel->text(), QStringLiteral("Francs"));
    EXPECT_EQ(controlsOf(*window).hundredthsLabel->text(), QStringLiteral("Centimes"));

    press(Qt::Key_E, ctrl);
    QTest::qWait(150);
    EXPECT_EQ(checkedItem(currency), 0);
    press(Qt::Key_E, alt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return checkedItem(currency) == 1; }));
}

TEST_F(MainWindowKeys, NoKeyReachesTheWindowWhileAModalDialogIsUp)
{
    setAmount(0, 0, 50, 0);
    controlsOf(*window).unitsSlider->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    QSignalSpy help(window.get(), &MainWindow::helpRequested);
    const int before = window->recomputes;

    QDialog dialog(window.get());
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setFocus();
    // exec() blocks until the dialog closes, so the key presses are queued beforehand and run
    // inside its event loop.
    QTimer::singleShot(0, &dialog, [&] {
        // The window system hands the keyboard to the modal dialog.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
        ASSERT_EQ(QApplication::focusWidget(), ok);
        // Each of these keys does something in the main window: copies, a step, help, a jump to
        // the maximum. press() sends them to the OK button, the focus widget of the dialog.
        for (const auto& [key, modifiers] :
             std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{{Qt::Key_F, ctrl},
                                                                    {Qt::Key_D, ctrl},
                                                                    {Qt::Key_Right, alt},
                                                                    {Qt::Key_F1, none},
                                                                    {Qt::Key_End, none}})
            press(key, modifiers);
        dialog.accept();
    });
    dialog.exec();

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
    EXPECT_EQ(help.count(), 0);
    EXPECT_EQ(valueOf(controlsOf(*window).unitsSlider), 50);
    EXPECT_EQ(window->recomputes, before);
}

}  // namespace

namespace {

// A letter alone where the focus takes no typed text does what Alt with the letter does.
struct LetterCase {
    const char* name;
    QWidget* (*focus)(MainWindow&);  // nothing: no control has the focus
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QAbstractButton* (*pressed)(MainWindow&);  // the caption the key reaches, if any
};

void PrintTo(const LetterCase& c, std::ostream* os)
{
    *os << c.name;
}

// Relies on findChildren() listing the items in the order of the group, Franc at 0 and Euro at 1;
// any other index is out of range.
QRadioButton* currencyItem(MainWindow& w, int index)
{
    return controlsOf(w).currencyGroup->findChildren<QRadioButton*>().at(index);
}

QAbstractButton* franc(MainWindow& w)
{
    return currencyItem(w, 0);
}
QAbstractButton* euro(MainWindow& w)
{
    return currencyItem(w, 1);
}

// The rows fall into letters alone, letters with Alt, and keys that must reach no caption. The
// read-only decimals field takes no typed text, so F there still reaches Franc, while the same key
// in the rate field is typed.
const LetterCase letterCases[] = {
    {"FOnTheUnitsSlider", [](MainWindow& w) -> QWidget* { return controlsOf(w).unitsSlider; },
     Qt::Key_F, none, franc},
    {"QOnTheHundredthsSlider",
     [](MainWindow& w) -> QWidget* { return controlsOf(w).hundredthsSlider; }, Qt::Key_Q, none,
     [](MainWindow& w) -> QAbstractButton* { return controlsOf(w).quitButton; }},
    {"VOnTheHelpButton", [](MainWindow& w) -> QWidget* { return controlsOf(w).helpButton; },
     Qt::Key_V, none,
     [](MainWindow& w) -> QAbstractButton* { return controlsOf(w).showAtStartBox; }},
    {"AOnACheckBox", [](MainWindow& w) -> QWidget* { return controlsOf(w).showAtStartBox; },
     Qt::Key_A, none, [](MainWindow& w) -> QAbstractButton* { return controlsOf(w).tooltipsBox; }},
    {"EOnARadioItem", [](MainWindow& w) -> QWidget* { return franc(w); }, Qt::Key_E, none, euro},
    {"AltFOnTheUnitsSlider", [](MainWindow& w) -> QWidget* { return controlsOf(w).unitsSlider; },
     Qt::Key_F, alt, franc},
    {"AltEOnARadioItem", [](MainWindow& w) -> QWidget* { return franc(w); }, Qt::Key_E, alt, euro},
    {"AltQOnTheHundredthsSlider",
     [](MainWindow& w) -> QWidget* { return controlsOf(w).hundredthsSlider; }, Qt::Key_Q, alt,
     [](MainWindow& w) -> QAbstractButton* { return controlsOf(w).quitButton; }},
    {"FOnTheSpinButton", [](MainWindow& w) -> QWidget* { return controlsOf(w).decimalsSpin; },
     Qt::Key_F, none, franc},
    {"FInTheReadOnlyDecimals", [](MainWindow& w) -> QWidget* { return controlsOf(w).decimalsEdit; },
     Qt::Key_F, none, franc},
    {"FWithoutFocus", [](MainWindow&) -> QWidget* { return nullptr; }, Qt::Key_F, none, franc},
    {"FTypedInTheRate", [](MainWindow& w) -> QWidget* { return controlsOf(w).rateEdit; }, Qt::Key_F,
     none, nullptr},
    {"ZHasNoCaption", [](MainWindow& w) -> QWidget* { return controlsOf(w).unitsSlider; },
     Qt::Key_Z, none, nullptr},
    {"ShiftFIsNoLetterAlone", [](MainWindow& w) -> QWidget* { return controlsOf(w).unitsSlider; },
     Qt::Key_F, shift, nullptr},
    {"CtrlFOnlyCopies", [](MainWindow& w) -> QWidget* { return controlsOf(w).unitsSlider; },
     Qt::Key_F, ctrl, nullptr},
    {"CtrlEOnlyCopies", [](MainWindow& w) -> QWidget* { return controlsOf(w).quitButton; },
     Qt::Key_E, ctrl, nullptr},
};

// Adds the row as a test parameter to the key fixture. GoogleTest makes a new fixture object per
// row, so each key meets a newly shown window with Euro and the first scale chosen.
class MainWindowLetters : public MainWindowKeys,
                          public ::testing::WithParamInterface<LetterCase> {};

TEST_P(MainWindowLetters, ALetterAloneReachesItsCaptionUnlessTheFocusTakesText)
{
    const LetterCase& c = GetParam();
    QWidget* focus = c.focus(*window);
    if (focus)
        focus->setFocus();
    else
        QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), focus);
    QAbstractButton* expected = c.pressed ? c.pressed(*window) : nullptr;
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    // One spy per button, at the same index as in buttons. The spies sit behind pointers because a
    // QObject can be neither copied nor moved into a vector.
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    for (QAbstractButton* button : buttons)
        clicks.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
    const QString rate = controlsOf(*window).rateEdit->text();

    press(c.key, c.modifiers);

    // A radio item is chosen at once, then takes the focus, so that it is read as chosen; another
    // caption is shown pressed at once and clicked a moment later.
    const bool choice = qobject_cast<QRadioButton*>(expected);
    // Has to come right after the key, before events run, as the pressed look ends with the click.
    // For Q on the hundredths slider only the quit button is down; for F no button is, because
    // Franc was chosen at once.
    for (qsizetype i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->isDown(), buttons[i] == expected && !choice)
            << buttons[i]->text().toStdString();
    // Euro is checked in a new window, so in the rows for E it is the move of the focus and the
    // single click that show the key arrived.
    if (choice) {
        EXPECT_TRUE(expected->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    if (expected) {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return clicks[static_cast<std::size_t>(buttons.indexOf(expected))]->count() == 1;
        }));
        EXPECT_FALSE(expected->isDown());
    }
    // Exactly one click in the whole window, on the expected caption. Rows without one need no
    // wait: a delayed click would already have shown as a pressed button above.
    for (qsizetype i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(clicks[static_cast<std::size_t>(i)]->count(), buttons[i] == expected ? 1 : 0)
            << buttons[i]->text().toStdString();
    // In the rate field the letter is ordinary input, so F there turns 6,55957 into 6,55957f; in
    // the other rows the rate keeps its text.
    EXPECT_EQ(controlsOf(*window).rateEdit->text(),
              focus == controlsOf(*window).rateEdit ? rate + u'f' : rate);
}

INSTANTIATE_TEST_SUITE_P(Captions, MainWindowLetters, ::testing::ValuesIn(letterCases),
                         [](const ::testing::TestParamInfo<LetterCase>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
