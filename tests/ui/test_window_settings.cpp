#include "settings/program_settings.h"
#include "settings/stored_properties.h"
#include "tests/common/c_library_separators.h"
#include "tests/common/file_bytes.h"
#include "tests/ui/control_values.h"
#include "tests/ui/main_window_controls.h"
#include "tests/ui/tooltip_shown.h"
#include "ui/desktop/tray_icon.h"
#include "ui/widgets/amount_display.h"
#include "ui/widgets/radio_group_box.h"
#include "ui/window/main_window.h"
#include "ui/window/tooltip_switch.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <cstdlib>
#include <memory>

namespace {

// A main window whose settings file lies in a temporary folder. The window reads the machine's
// regional separators, so the expected texts are built from the same ones.
// The colour a display shows behind its text.
QColor paintedColour(QWidget* display)
{
    return display->grab().toImage().pixelColor(0, 0);
}

class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::unique_ptr<MainWindow> newWindow()
    {
        return std::make_unique<MainWindow>(path(), tooltips, new TrayIcon);
    }
    QString path() const { return dir.filePath(QStringLiteral("tarvelle.ini")); }
    // A value of the window's section of the file, as saved.
    QString stored(const char* key) const
    {
        return readSetting(path(), mainWindowSection, QLatin1String(key),
                           QStringLiteral("<absent>"));
    }
    // The run's, as the C library gives it.
    static QString decimal() { return libraryText(librarySymbols(std::getenv("LC_ALL")).decimal); }

    QTemporaryDir dir;
    TooltipSwitch tooltips;
};

}  // namespace

TEST_F(WindowSettingsTest, FirstRunShowsTheDefaultRateAndZeroAmountsCentred)
{
    auto mainWindow = newWindow();
    EXPECT_EQ(controlsOf(*mainWindow).rateEdit->text(),
              QStringLiteral("6") + decimal() + QStringLiteral("55957"));
    EXPECT_EQ(controlsOf(*mainWindow).eurosDisplay->text(),
              QStringLiteral("0") + decimal() + QStringLiteral("00"));
    EXPECT_EQ(controlsOf(*mainWindow).francsDisplay->text(),
              QStringLiteral("0") + decimal() + QStringLiteral("00"));
    EXPECT_TRUE(controlsOf(*mainWindow).showAtStartBox->isChecked());
    EXPECT_FALSE(QFile::exists(path()));

    mainWindow->showWindow();
    EXPECT_EQ(controlsOf(*mainWindow).decimalsEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(controlsOf(*mainWindow).eurosDisplay->text(),
              QStringLiteral("0") + decimal() + QStringLiteral("00"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = mainWindow->frameGeometry();
    EXPECT_LE(std::abs(outer.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - screen.center().y()), 1);

    // Two decimals, and the count the spin arrows start from, are what a save then keeps.
    mainWindow->saveSettings();
    EXPECT_EQ(stored("masque_Caption"), QStringLiteral("0.00"));
    EXPECT_EQ(stored("decim_Tag"), QStringLiteral("2"));
    EXPECT_EQ(stored("decim_Text"), QStringLiteral("2"));
}

TEST_F(WindowSettingsTest, OnlyTheExactTextTrueShowsTheWindowAtStart)
{
    // A key that is missing counts as true, whereas a key that is present counts as true only when
    // it reads exactly "True"; an empty value is therefore false.
    const std::pair<const char*, bool> cases[] = {
        {"[Visible]\nVisible au demarrage=True\n", true},
        {"[Visible]\nVisible au demarrage=true\n", false},
        {"[Visible]\nVisible au demarrage=\n", false},
        {"[Visible]\nVisible au demarrage=False\n", false},
        {"[Visible]\nAutre=True\n", true},
    };
    for (const auto& [file, visible] : cases) {
        SCOPED_TRACE(file);
        // Each pass replaces the whole file, and does so before the window is built, because the
        // box is checked without showing the window.
        writeBytes(path(), file);
        auto mainWindow = newWindow();
        EXPECT_EQ(controlsOf(*mainWindow).showAtStartBox->isChecked(), visible);
        // The file exists: no first-run texts.
        EXPECT_TRUE(controlsOf(*mainWindow).rateEdit->text().isEmpty());
    }
}

TEST_F(WindowSettingsTest, ACloseSavesWhatTheNextShowOfANewWindowRestores)
{
    QString rate;
    QString euros;
    QString francs;
    {
        auto mainWindow = newWindow();
        mainWindow->showWindow();
        const MainWindowControls controls = controlsOf(*mainWindow);
        // The rate first, so that every change after it converts at it.
        controls.rateEdit->setFocus();
        controls.rateEdit->selectAll();
        QTest::keyClicks(controls.rateEdit, QStringLiteral("7") + decimal() + QStringLiteral("5"));
        clickItem(controls.currencyGroup, 0);
        clickItem(controls.scaleGroup, 3);
        setValueOf(controls.unitsSlider, 54321);
        setValueOf(controls.hundredthsSlider, 7);
        for (int click = 0; click < 2; ++click)
            QTest::mouseClick(controls.decimalsSpin, Qt::LeftButton, {},
                              QPoint(controls.decimalsSpin->width() / 2, 3));
        ASSERT_EQ(controls.decimalsEdit->text(), QStringLiteral("4"));
        controlsOf(*mainWindow).tooltipsBox->setChecked(false);
        controlsOf(*mainWindow).showAtStartBox->setChecked(false);
        rate = controlsOf(*mainWindow).rateEdit->text();
        euros = controlsOf(*mainWindow).eurosDisplay->text();
        francs = controlsOf(*mainWindow).francsDisplay->text();
        ASSERT_EQ(rate, QStringLiteral("7") + decimal() + QStringLiteral("5"));
        mainWindow->close();
        EXPECT_FALSE(mainWindow->isVisible());
    }
    const QByteArray saved = readBytes(path());
    EXPECT_TRUE(saved.startsWith("[Visible]\nVisible au demarrage=False\n[Tarvix]\nFlags=0\n"))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains("\nVisible=0\n"))
        << "the destruction after a save must not save again";

    auto mainWindow = newWindow();
    EXPECT_FALSE(controlsOf(*mainWindow).showAtStartBox->isChecked());
    mainWindow->showWindow();
    const MainWindowControls controls = controlsOf(*mainWindow);
    EXPECT_EQ(checkedItem(controls.currencyGroup), 0);
    EXPECT_EQ(checkedItem(controls.scaleGroup), 3);
    EXPECT_EQ(minimumOf(controls.unitsSlider), 10001);
    EXPECT_EQ(maximumOf(controls.unitsSlider), 100000);
    EXPECT_EQ(valueOf(controls.unitsSlider), 54321);
    EXPECT_EQ(valueOf(controls.hundredthsSlider), 7);
    EXPECT_EQ(controlsOf(*mainWindow).decimalsEdit->text(), QStringLiteral("4"));
    EXPECT_EQ(controlsOf(*mainWindow).rateEdit->text(), rate);
    EXPECT_EQ(controlsOf(*mainWindow).eurosDisplay->text(), euros);
    EXPECT_EQ(controlsOf(*mainWindow).francsDisplay->text(), francs);
    EXPECT_EQ(controlsOf(*mainWindow).unitsLabel->text(), QStringLiteral("Francs"));
    EXPECT_EQ(controlsOf(*mainWindow).hundredthsLabel->text(), QStringLiteral("Centimes"));
    EXPECT_FALSE(controlsOf(*mainWindow).tooltipsBox->isChecked());
    EXPECT_EQ(tooltipShownFor(controlsOf(*mainWindow).eurosDisplay), QString());
    QToolTip::hideText();

    // The next conversion has the four decimals back, at the rate kept.
    setValueOf(controls.hundredthsSlider, 8);
    EXPECT_EQ(controls.francsDisplay->text(),
              QString(francs).replace(QStringLiteral("0700"), QStringLiteral("0800")));
    EXPECT_TRUE(controls.eurosDisplay->text().endsWith(decimal() + QStringLiteral("8107")))
        << controls.eurosDisplay->text().toStdString();  // 54 321,08 / 7,5
}

// A file edited by hand may choose no currency: the window then converts nothing. The amounts and
// colours the file holds stay on show whatever its sliders, rate and decimals say, and a slider
// step changes none of them.
TEST_F(WindowSettingsTest, NoCurrencyChosenConvertsNothing)
{
    // The amounts in the regional decimal separator, as the window writes them.
    QString file =
        QStringLiteral("[Tarvix]\nRadioGroup1_ItemIndex=-1\nEdit1_Text=7,5\n"
                       "Label1_Caption=12,34\nLabel1_Color=65280\n"
                       "Label2_Caption=80,94\nLabel2_Color=65280\n"
                       "decim_Text=3\ndecim_Tag=3\nRxSlider1_Value=50\nRxSlider2_Value=7\n");
    writeBytes(path(), file.replace(u',', decimal()).toUtf8());
    auto mainWindow = newWindow();
    mainWindow->showWindow();
    const MainWindowControls controls = controlsOf(*mainWindow);
    const QString euros = QStringLiteral("12") + decimal() + QStringLiteral("34");
    const QString francs = QStringLiteral("80") + decimal() + QStringLiteral("94");
    const QColor lime(0, 255, 0);

    const auto expectNoConversion = [&] {
        EXPECT_EQ(controls.eurosDisplay->text(), euros);
        EXPECT_EQ(controls.francsDisplay->text(), francs);
        EXPECT_EQ(paintedColour(controls.eurosDisplay), lime);
        EXPECT_EQ(paintedColour(controls.francsDisplay), lime);
        mainWindow->saveSettings();
        EXPECT_EQ(stored("Label1_Caption"), euros);
        EXPECT_EQ(stored("Label2_Caption"), francs);
        EXPECT_EQ(stored("RadioGroup1_ItemIndex"), QStringLiteral("-1"));
    };
    EXPECT_EQ(controls.currencyGroup->findChildren<QRadioButton*>().size(), 2);
    for (const QRadioButton* item : controls.currencyGroup->findChildren<QRadioButton*>())
        EXPECT_FALSE(item->isChecked()) << item->text().toStdString();
    // The rest of the file did take effect: only the conversion is missing.
    EXPECT_EQ(valueOf(controls.unitsSlider), 50);
    EXPECT_EQ(controls.decimalsEdit->text(), QStringLiteral("3"));
    EXPECT_EQ(controls.rateEdit->text(), QStringLiteral("7") + decimal() + QStringLiteral("5"));
    expectNoConversion();
    EXPECT_EQ(stored("masque_Caption"), QStringLiteral("0.000"));

    controls.unitsSlider->setFocus();
    QTest::keyClick(controls.unitsSlider, Qt::Key_Right);
    EXPECT_EQ(valueOf(controls.unitsSlider), 51);
    expectNoConversion();
}

// A choice index from a file edited by hand, around both ends of -1 .. last item: one past the
// last is the last, one below -1 is no choice, and the window shows and converts what it chose.
TEST_F(WindowSettingsTest, AStoredCurrencyIndexIsBroughtWithinItsItems)
{
    struct Case {
        const char* stored;
        int shown;
        const char* unitsName;  // "Livres" as the file left it, unless the currency changed
        const char* euros;      // seven units of the chosen currency, or what the file left
        const char* francs;
    };
    // The window starts on euros: a change to francs renames the units, the others leave the name.
    const Case cases[] = {
        {"-2147483648", -1, "Livres", "", ""}, {"-2", -1, "Livres", "", ""},
        {"-1", -1, "Livres", "", ""},          {"0", 0, "Francs", "1,07", "7,00"},
        {"1", 1, "Livres", "7,00", "45,92"},   {"2", 1, "Livres", "7,00", "45,92"},
        {"3", 1, "Livres", "7,00", "45,92"},   {"2147483647", 1, "Livres", "7,00", "45,92"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "RadioGroup1_ItemIndex=" << c.stored);
        const QString file =
            QStringLiteral("[Tarvix]\nEdit1_Text=6%1\nLabel3_Caption=Livres\n"
                           "RadioGroup1_ItemIndex=%2\nRxSlider1_Value=7\n")
                .arg(decimal() + QStringLiteral("55957"), QString::fromLatin1(c.stored));
        writeBytes(path(), file.toUtf8());
        auto mainWindow = newWindow();
        mainWindow->showWindow();
        const MainWindowControls controls = controlsOf(*mainWindow);
        EXPECT_EQ(checkedItem(controls.currencyGroup), c.shown);
        EXPECT_EQ(controls.unitsLabel->text(), QString::fromUtf8(c.unitsName));
        EXPECT_EQ(controls.eurosDisplay->text(),
                  QString::fromUtf8(c.euros).replace(u',', decimal()));
        EXPECT_EQ(controls.francsDisplay->text(),
                  QString::fromUtf8(c.francs).replace(u',', decimal()));
    }
}

TEST_F(WindowSettingsTest, AStoredScaleIndexIsBroughtWithinItsItems)
{
    struct Case {
        const char* stored;
        int shown;
        const char* lowest;  // the units slider's bottom and top, reached with Home and End
        const char* highest;
    };
    const Case cases[] = {
        {"-2147483648", -1, "0,00", "100,00"},  {"-2", -1, "0,00", "100,00"},
        {"-1", -1, "0,00", "100,00"},           {"0", 0, "0,00", "100,00"},
        {"1", 1, "101,00", "1 000,00"},         {"3", 3, "10 001,00", "100 000,00"},
        {"4", 4, "100 001,00", "1 000 000,00"}, {"5", 4, "100 001,00", "1 000 000,00"},
        {"6", 4, "100 001,00", "1 000 000,00"}, {"2147483647", 4, "100 001,00", "1 000 000,00"},
    };
    const auto local = [](const char* text) {
        return QString::fromUtf8(text)
            .replace(u',', decimal())
            .replace(u' ', QLocale::system().groupSeparator());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "RadioGroup2_ItemIndex=" << c.stored);
        const QString file =
            QStringLiteral("[Tarvix]\nEdit1_Text=6%1\nRadioGroup2_ItemIndex=%2\n")
                .arg(decimal() + QStringLiteral("55957"), QString::fromLatin1(c.stored));
        writeBytes(path(), file.toUtf8());
        auto mainWindow = newWindow();
        mainWindow->showWindow();
        const MainWindowControls controls = controlsOf(*mainWindow);
        EXPECT_EQ(checkedItem(controls.scaleGroup), c.shown);
        controls.unitsSlider->setFocus();
        QTest::keyClick(controls.unitsSlider, Qt::Key_End);
        EXPECT_EQ(controls.eurosDisplay->text(), local(c.highest));
        QTest::keyClick(controls.unitsSlider, Qt::Key_Home);
        EXPECT_EQ(controls.eurosDisplay->text(), local(c.lowest));
    }
}
