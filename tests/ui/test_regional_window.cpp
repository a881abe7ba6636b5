/*
 * Runs the main window under a chosen LC_ALL and compares its texts with the decimal and grouping
 * characters that the C library gives for that locale. The expected texts are fixed digits with
 * those characters put between them, so one test body serves each locale in regionalLocales. That
 * test follows an amount from the sliders to the displays and the clipboard, and the rate to the
 * settings file. A second test switches locale under an open window. Both set the environment
 * before the window is made.
 */
#include "settings/profile_file.h"
#include "settings/stored_properties.h"
#include "settings/stored_reads.h"
#include "tests/common/c_library_separators.h"
#include "tests/common/case_name.h"
#include "tests/common/locale_environment.h"
#include "tests/common/regional_locales.h"
#include "tests/common/required_locale.h"
#include "tests/ui/control_values.h"
#include "tests/ui/main_window_controls.h"
#include "tests/ui/main_window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The separators the C library gives the locale, as amounts show them.
struct LibraryPair {
    QString decimal;
    QString thousands;  // empty: no grouping
};

LibraryPair libraryPair(const std::string& name)
{
    // The decimal separator must be a single byte; the grouping one may be empty or longer and is
    // not checked. The check is non-fatal because GoogleTest's fatal assertions cannot be used in
    // a function that returns a value.
    const LibrarySymbols symbols = librarySymbols(name);
    EXPECT_EQ(symbols.decimal.size(), 1u) << name;
    return {libraryText(symbols.decimal), libraryText(symbols.thousands)};
}

class RegionalWindow : public MainWindowTest {
protected:
    // Euros 1 234,56 on the scale 1 001 to 10 000: 8 098,18 francs.
    void showEuros1234And56()
    {
        clickItem(controlsOf(*window).currencyGroup, 1);
        // The scale comes before the units, since 1234 belongs to this scale's range. The francs
        // are 1234.56 x 6.55957, which rounds to 8098.18.
        clickItem(controlsOf(*window).scaleGroup, 2);
        setValueOf(controlsOf(*window).unitsSlider, 1234);
        setValueOf(controlsOf(*window).hundredthsSlider, 56);
    }

    QString copied(Qt::Key key)
    {
        // A marker: if the key copies nothing, the result is this text and not one left by an
        // earlier copy. Some widget must have the focus, since the key is sent to it.
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    }
};

class RegionalWindowOfLocale : public RegionalWindow,
                               public ::testing::WithParamInterface<const char*> {};

// What the displays show, what Ctrl+E, Ctrl+F and Ctrl+D copy, the first run's texts and the rate
// the settings file keeps, all with the C library's separators for the run's LC_NUMERIC.
TEST_P(RegionalWindowOfLocale, ShowsCopiesAndSavesWithTheCLibrarysSeparators)
{
    const std::string name = GetParam();
    ASSERT_TRUE(name == "C" || hasLocale(name))
        << "the " << name << " locale is missing (LOCPATH=" << localeFolder() << ")";
    const LocaleEnvironment environment{{"LC_ALL", name}};
    const auto [d, t] = libraryPair(name);

    makeWindow(std::nullopt);
    const MainWindowControls controls = controlsOf(*window);
    EXPECT_EQ(controls.rateEdit->text(), QStringLiteral("6") + d + QStringLiteral("55957"));
    EXPECT_EQ(controls.eurosDisplay->text(), QStringLiteral("0") + d + QStringLiteral("00"));
    EXPECT_EQ(controls.francsDisplay->text(), QStringLiteral("0") + d + QStringLiteral("00"));
    showWindow();
    showEuros1234And56();
    // Where the locale has no grouping, t is empty and the units read 1234.
    const QString euros =
        QStringLiteral("1") + t + QStringLiteral("234") + d + QStringLiteral("56");
    const QString francs =
        QStringLiteral("8") + t + QStringLiteral("098") + d + QStringLiteral("18");
    EXPECT_EQ(controls.eurosDisplay->text(), euros);
    EXPECT_EQ(controls.francsDisplay->text(), francs);

    controls.unitsSlider->setFocus();
    // A single amount is copied without grouping, while the sentence of Ctrl+D keeps it.
    EXPECT_EQ(copied(Qt::Key_E), QStringLiteral("1234") + d + QStringLiteral("56"));
    EXPECT_EQ(copied(Qt::Key_F), QStringLiteral("8098") + d + QStringLiteral("18"));
    EXPECT_EQ(copied(Qt::Key_D),
              euros + QStringLiteral(" Euro(s) = ") + francs + QStringLiteral(" Franc(s)"));

    window->saveSettings();
    const ProfileFile file(settingsPath());
    EXPECT_EQ(readStoredValue(file.document(), mainWindowSection, u"Edit1_Text"),
              QStringLiteral("6") + d + QStringLiteral("55957"));
}

INSTANTIATE_TEST_SUITE_P(Locales, RegionalWindowOfLocale, ::testing::ValuesIn(regionalLocales),
                         [](const auto& test) { return caseNameOf(test.param); });

// The window reads the separators again when the system announces a change of its regional
// settings, and the next recompute uses the new ones.
TEST_F(RegionalWindow, ReadsTheSeparatorsAgainOnALocaleChange)
{
    const LocaleEnvironment french{{"LC_ALL", "fr_FR.UTF-8"}};
    makeWindow(std::nullopt);
    showWindow();
    showEuros1234And56();
    const LibraryPair before = libraryPair("fr_FR.UTF-8");
    EXPECT_EQ(controlsOf(*window).eurosDisplay->text(), QStringLiteral("1") + before.thousands
                                                            + QStringLiteral("234") + before.decimal
                                                            + QStringLiteral("56"));

    const LocaleEnvironment peruvian{{"LC_ALL", "es_PE.UTF-8"}};
    QEvent change(QEvent::LocaleChange);
    // sendEvent returns once the window has handled the event, so this is done before the slider
    // moves.
    QApplication::sendEvent(window.get(), &change);
    // Going from 56 to 57 forces the recompute; the test does not ask the event alone to rewrite
    // the displays.
    setValueOf(controlsOf(*window).hundredthsSlider, 57);
    const LibraryPair after = libraryPair("es_PE.UTF-8");
    EXPECT_EQ(controlsOf(*window).eurosDisplay->text(), QStringLiteral("1") + after.thousands
                                                            + QStringLiteral("234") + after.decimal
                                                            + QStringLiteral("57"));
}

}  // namespace
