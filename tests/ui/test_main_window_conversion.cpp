/*
 * Drives the main window through its own controls and checks the converted amounts, their colours
 * and the messages that appear. A change to a slider, a choice or the decimals makes the window
 * recompute, and the tests then read the francs and euros displays; a typed rate takes part only
 * at the next such change. Each test calls makeWindow() and showWindow() before touching a
 * control. Where a message box may open, a ModalAnswerer has to be running first, because the key
 * press that opens the box does not return until the box is closed.
 */
#include "settings/program_settings.h"
#include "settings/stored_properties.h"
#include "tests/common/case_name.h"
#include "tests/ui/control_values.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/tray_icon_parts.h"
#include "ui/widgets/amount_display.h"
#include "ui/widgets/radio_group_box.h"
#include "ui/widgets/slider_widget.h"
#include "ui/widgets/spin_button.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <vector>

namespace {

// Yellow marks the amount being converted and lime the result, so the two swap displays when the
// currency changes.
const QColor yellow(255, 255, 0);
const QColor lime(0, 255, 0);

// Reads the top left pixel of the widget as it is really drawn, which catches a palette that is
// set but not painted. The corner is used because it shows the background and not the text.
QColor paintedColour(QWidget* label)
{
    return label->grab().toImage().pixelColor(0, 0);
}

// Aims 3 pixels inside the top or bottom edge at mid width, so the click lands on the wanted arrow
// whatever the button's height.
void clickSpin(SpinButton* spin, bool up)
{
    QTest::mouseClick(spin, Qt::LeftButton, {},
                      QPoint(spin->width() / 2, up ? 3 : spin->height() - 3));
}

// Replaces the rate as the user does: select everything, then type.
void typeRate(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Answers every modal box that comes up, recording its text, its icon and whether the tray
// menu's entries were enabled while it was up.
class ModalAnswerer {
public:
    explicit ModalAnswerer(TrayIcon* tray)
    {
        // The timer keeps ticking inside the message box's own event loop, which is what lets it
        // answer while the test is blocked. Ticks that find no visible message box do nothing.
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, tray] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Everything is recorded before the click, since the click ends the box. Once closed
            // it is no longer the active modal widget, so one box gives one entry.
            texts << box->text();
            icons.push_back(box->icon());
            // True if either entry is enabled, so a recorded false means that both were off.
            entriesEnabled.push_back(showEntryOf(*tray)->isEnabled()
                                     || quitEntryOf(*tray)->isEnabled());
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start();
    }

    // The three lists grow together: the same index in each describes the same box.
    QStringList texts;
    std::vector<QMessageBox::Icon> icons;
    std::vector<bool> entriesEnabled;

private:
    QTimer timer_;
};

// One row of settings and the two texts that must result. currency is 0 when francs are converted
// and 1 when euros are; scale is the index of the item clicked in the scale group. Conversion uses
// the exact amount and rounds for display only: 0,01 euro is 0,0655957 francs, shown as 0,07 with
// 2 decimals and 0,06560 with 5.
struct Worked {
    int currency;
    int scale;
    std::int32_t units;
    std::int32_t hundredths;
    int decimals;
    const char* francs;
    const char* euros;
};

// Default rate, "," as decimal separator and a space as thousands separator.
const std::vector<Worked> worked = {
    {0, 0, 100, 0, 2, "100,00", "15,24"},
    {0, 0, 100, 0, 5, "100,00000", "15,24490"},
    {0, 4, 1000000, 99, 2, "1 000 000,99", "152 449,17"},
    {0, 4, 1000000, 99, 5, "1 000 000,99000", "152 449,16816"},
    {0, 0, 1, 0, 5, "1,00000", "0,15245"},
    {1, 0, 1, 0, 2, "6,56", "1,00"},
    {1, 0, 1, 0, 5, "6,55957", "1,00000"},
    {1, 0, 0, 1, 2, "0,07", "0,01"},
    {1, 0, 0, 1, 5, "0,06560", "0,01000"},
    {1, 4, 1000000, 99, 2, "6 559 576,49", "1 000 000,99"},
    {0, 0, 0, 0, 2, "0,00", "0,00"},
    {1, 0, 0, 0, 2, "0,00", "0,00"},
    {0, 0, 100, 0, 2, "100,00", "15,24"},
    {1, 0, 100, 0, 2, "655,96", "100,00"},
};

class MainWindowConversion : public MainWindowTest {};

// One window goes through all rows, so each row sets every control and relies on nothing left by
// the row before.
TEST_F(MainWindowConversion, WorkedValuesThroughTheWidgets)
{
    makeWindow();
    showWindow();
    for (const Worked& w : worked) {
        SCOPED_TRACE(testing::Message() << "currency " << w.currency << ", " << w.units << " and "
                                        << w.hundredths << ", " << w.decimals << " decimals");
        clickItem(controlsOf(*window).currencyGroup, w.currency);
        // The scale comes before the sliders because choosing one can move the units slider, which
        // would undo a value set earlier.
        clickItem(controlsOf(*window).scaleGroup, w.scale);
        // Down to 2 decimals, then up to the wanted number, with the spin arrows.
        for (int i = 0; i < 3; ++i)
            clickSpin(controlsOf(*window).decimalsSpin, false);
        // Adds nothing for 2 decimals and three clicks for 5. The three clicks down before it
        // reach 2 from any start, as further clicks at the limit change nothing.
        for (int i = 2; i < w.decimals; ++i)
            clickSpin(controlsOf(*window).decimalsSpin, true);
        ASSERT_EQ(controlsOf(*window).decimalsEdit->text(), QString::number(w.decimals));
        setValueOf(controlsOf(*window).unitsSlider, w.units);
        setValueOf(controlsOf(*window).hundredthsSlider, w.hundredths);
        EXPECT_EQ(controlsOf(*window).francsDisplay->text(), QString::fromUtf8(w.francs));
        EXPECT_EQ(controlsOf(*window).eurosDisplay->text(), QString::fromUtf8(w.euros));
        AmountDisplay* from =
            w.currency == 0 ? controlsOf(*window).francsDisplay : controlsOf(*window).eurosDisplay;
        AmountDisplay* to =
            w.currency == 0 ? controlsOf(*window).eurosDisplay : controlsOf(*window).francsDisplay;
        EXPECT_EQ(paintedColour(from), yellow);
        EXPECT_EQ(paintedColour(to), lime);
        // The whole amount shows, inside the conversion box.
        EXPECT_EQ(to->size(), to->sizeHint());
        // Matters most for the longest amounts, such as 6 559 576,49, where a display that grows
        // with its text could run out of the box.
        EXPECT_TRUE(controlsOf(*window).conversionBox->contentsRect().contains(to->geometry()))
            << to->text().toStdString();
    }
}

// Five units and a hundredths value on either side of ten, reached with the sliders' keys as a user
// does: the amount shows the hundredths as two digits, and both conversions follow.
TEST_F(MainWindowConversion, HundredthsEitherSideOfTenShowTheirTwoDigits)
{
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    // Keys lead from 0 to the wanted value: Alt with an arrow moves by 10 and a plain arrow by 1,
    // so 9 is 10 - 1 and 11 is 10 + 1. For 5,09 the conversions are 5,09 x 6,55957 = 33,39 francs
    // and 5,09 / 6,55957 = 0,78 euros.
    struct Case {
        int hundredths;
        Keys keys;  // on the hundredths slider, after Home
        const char* amount;
        const char* inFrancs;  // the amount in euros, converted
        const char* inEuros;   // the amount in francs, converted
    };
    const std::pair right{Qt::Key_Right, Qt::KeyboardModifiers()};
    const std::pair left{Qt::Key_Left, Qt::KeyboardModifiers()};
    const std::pair altRight{Qt::Key_Right, Qt::KeyboardModifiers(Qt::AltModifier)};
    const std::pair end{Qt::Key_End, Qt::KeyboardModifiers()};
    const Case cases[] = {
        {0, {}, "5,00", "32,80", "0,76"},
        {1, {right}, "5,01", "32,86", "0,76"},
        {9, {altRight, left}, "5,09", "33,39", "0,78"},
        {10, {altRight}, "5,10", "33,45", "0,78"},
        {11, {altRight, right}, "5,11", "33,52", "0,78"},
        {99, {end}, "5,99", "39,29", "0,91"},
    };
    makeWindow();
    showWindow();
    const MainWindowControls controls = controlsOf(*window);
    for (int currency : {1, 0}) {
        clickItem(controls.currencyGroup, currency);
        controls.unitsSlider->setFocus();
        // Home brings the slider to 0 whatever the previous currency left there, so five steps to
        // the right give exactly 5.
        QTest::keyClick(controls.unitsSlider, Qt::Key_Home);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(controls.unitsSlider, Qt::Key_Right);
        AmountDisplay* amount = currency == 0 ? controls.francsDisplay : controls.eurosDisplay;
        AmountDisplay* converted = currency == 0 ? controls.eurosDisplay : controls.francsDisplay;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (currency == 0 ? "francs, " : "euros, ")
                                            << c.hundredths << " hundredths");
            controls.hundredthsSlider->setFocus();
            QTest::keyClick(controls.hundredthsSlider, Qt::Key_Home);
            for (const auto& [key, modifiers] : c.keys)
                QTest::keyClick(controls.hundredthsSlider, key, modifiers);
            EXPECT_EQ(amount->text(), QString::fromUtf8(c.amount));
            EXPECT_EQ(converted->text(), QString::fromUtf8(currency == 0 ? c.inEuros : c.inFrancs));
        }
    }
}

// Passing nullopt leaves the separators to the regional settings of the run. The thousands are
// then split by U+202F, a narrow no-break space, which looks like the plain space of the other
// tests but does not compare equal to it.
TEST_F(MainWindowConversion, RegionalSettingsOfTheRunGiveCommaAndNarrowSpace)
{
    makeWindow(std::nullopt);
    showWindow();
    clickItem(controlsOf(*window).scaleGroup, 4);
    setValueOf(controlsOf(*window).unitsSlider, 1000000);
    EXPECT_EQ(controlsOf(*window).rateEdit->text(), QStringLiteral("6,55957"));
    EXPECT_EQ(controlsOf(*window).eurosDisplay->text(), QStringLiteral("1\u202f000\u202f000,00"));
    EXPECT_EQ(controlsOf(*window).francsDisplay->text(), QStringLiteral("6\u202f559\u202f570,00"));
}

// A type of its own, so that PrintTo below can be found for it and a failure shows the typed text
// in quotes, which makes an empty rate visible.
struct BadRate {
    const char* typed;
};

void PrintTo(const BadRate& rate, std::ostream* os)
{
    *os << "rate '" << rate.typed << "' typed";
}

class UnusableRate : public MainWindowTest, public ::testing::WithParamInterface<BadRate> {};

// The bad rate is noticed only when the slider moves to 1. The window then reports it, writes the
// default rate back into the field and converts with it, giving 1,00 euro and 6,56 francs from
// that single key press.
TEST_P(UnusableRate, MessageOnceThenDefaultRateAndConversion)
{
    makeWindow();
    showWindow();
    typeRate(controlsOf(*window).rateEdit, QString::fromUtf8(GetParam().typed));
    // Typing alone recomputes nothing.
    EXPECT_EQ(controlsOf(*window).francsDisplay->text(), QStringLiteral("0,00"));

    ModalAnswerer answerer(trayIcon());
    controlsOf(*window).unitsSlider->setFocus();
    QTest::keyClick(controlsOf(*window).unitsSlider, Qt::Key_Right);

    // Comparing whole lists with one entry checks the number of boxes along with the text, so a
    // second message would fail here.
    EXPECT_EQ(answerer.texts,
              QStringList{QStringLiteral(
                  "La valeur du taux est invalide : remplacement par valeur par défaut.")});
    EXPECT_EQ(answerer.icons, std::vector<QMessageBox::Icon>{QMessageBox::NoIcon});
    EXPECT_EQ(answerer.entriesEnabled, std::vector<bool>{false});
    // The tray entries have to come back once the box is closed; otherwise the program could no
    // longer be shown or ended from the tray.
    EXPECT_TRUE(showEntryOf(*trayIcon())->isEnabled());
    EXPECT_TRUE(quitEntryOf(*trayIcon())->isEnabled());
    EXPECT_EQ(controlsOf(*window).rateEdit->text(), QStringLiteral("6,55957"));
    EXPECT_EQ(controlsOf(*window).eurosDisplay->text(), QStringLiteral("1,00"));
    EXPECT_EQ(controlsOf(*window).francsDisplay->text(), QStringLiteral("6,56"));
}

// Covers an empty field, zero, a negative rate, a point where the comma is expected, a comma
// alone, a trailing letter and a space inside the number. caseNameOf() makes the names, since
// these texts hold characters that a test name may not have.
INSTANTIATE_TEST_SUITE_P(Table, UnusableRate,
                         ::testing::Values(BadRate{""}, BadRate{"0"}, BadRate{"-6,55957"},
                                           BadRate{"6.55957"}, BadRate{","}, BadRate{"6,55957x"},
                                           BadRate{"6, 55957"}),
                         [](const auto& test) { return caseNameOf(test.param.typed); });

// A plus sign, an exponent and blanks around the number are accepted: 0,655957E1 is 6,55957, so 1
// euro gives 6,56 francs. The field keeps the text as typed and is not rewritten in a standard
// form.
TEST_F(MainWindowConversion, UsableRateIsKeptAsTyped)
{
    makeWindow();
    showWindow();
    typeRate(controlsOf(*window).rateEdit, QStringLiteral(" +0,655957E1 "));
    ModalAnswerer answerer(trayIcon());
    controlsOf(*window).unitsSlider->setFocus();
    QTest::keyClick(controlsOf(*window).unitsSlider, Qt::Key_Right);
    EXPECT_TRUE(answerer.texts.isEmpty());
    EXPECT_EQ(controlsOf(*window).rateEdit->text(), QStringLiteral(" +0,655957E1 "));
    EXPECT_EQ(controlsOf(*window).francsDisplay->text(), QStringLiteral("6,56"));
}

// The rate 1E4930 is accepted by itself; it is the product with 1000 units, 1E4933, that
// overflows. The amount in euros follows the slider to 1 000,00 while the francs keep 662,52,
// which is 101 x 6,55957 from before the rate was typed. The rate is left in place too, unlike an
// unusable one.
TEST_F(MainWindowConversion, OverflowShowsTheErrorAndKeepsTheOtherAmount)
{
    makeWindow();
    showWindow();
    clickItem(controlsOf(*window).scaleGroup, 1);
    ASSERT_EQ(controlsOf(*window).francsDisplay->text(), QStringLiteral("662,52"));  // 101 euros
    typeRate(controlsOf(*window).rateEdit, QStringLiteral("1E4930"));

    ModalAnswerer answerer(trayIcon());
    controlsOf(*window).unitsSlider->setFocus();
    QTest::keyClick(controlsOf(*window).unitsSlider, Qt::Key_End);

    EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("Débordement flottant.")});
    EXPECT_EQ(answerer.icons, std::vector<QMessageBox::Icon>{QMessageBox::Critical});
    EXPECT_EQ(valueOf(controlsOf(*window).unitsSlider), 1000);
    EXPECT_EQ(controlsOf(*window).eurosDisplay->text(), QStringLiteral("1 000,00"));
    EXPECT_EQ(controlsOf(*window).francsDisplay->text(), QStringLiteral("662,52"));
    EXPECT_EQ(paintedColour(controlsOf(*window).eurosDisplay), yellow);
    EXPECT_EQ(paintedColour(controlsOf(*window).francsDisplay), lime);
    EXPECT_EQ(controlsOf(*window).rateEdit->text(), QStringLiteral("1E4930"));
}

TEST_F(MainWindowConversion, SpinArrowsChangeTheDecimalsAndStopAtTheirLimits)
{
    makeWindow();
    showWindow();
    // A value other than 0 is needed for the digits of the rate to show in the francs as decimals
    // are added.
    setValueOf(controlsOf(*window).unitsSlider, 1);
    // Direction of each click and the francs shown after it, in sequence: four clicks up from 2
    // decimals, the last of them at the limit of 5, then four down, the last at the limit of 2.
    const std::vector<std::pair<bool, const char*>> clicks = {
        {true, "6,560"},   {true, "6,5596"}, {true, "6,55957"}, {true, "6,55957"},
        {false, "6,5596"}, {false, "6,560"}, {false, "6,56"},   {false, "6,56"},
    };
    int decimals = 2;
    for (const auto& [up, francs] : clicks) {
        decimals = std::clamp(decimals + (up ? 1 : -1), 2, 5);
        const int before = window->recomputes;
        clickSpin(controlsOf(*window).decimalsSpin, up);
        EXPECT_EQ(controlsOf(*window).decimalsEdit->text(), QString::number(decimals));
        // The number of decimals is also checked in the stored settings, which have to be written
        // before they can be read back. The stored form is a mask with one zero per decimal, so 3
        // decimals give 0.000, with a point even though the displays use a comma.
        window->saveSettings();
        EXPECT_EQ(readSetting(settingsPath(), mainWindowSection, QStringLiteral("masque_Caption"),
                              QString()),
                  QStringLiteral("0.") + QString(decimals, u'0'));
        EXPECT_EQ(controlsOf(*window).francsDisplay->text(), QString::fromUtf8(francs));
        EXPECT_EQ(window->recomputes, before + 1) << "every click recomputes, at a limit too";
    }
}

}  // namespace
