#include "ui/window/main_window.h"
#include "ui/widgets/amount_display.h"
#include "tests/common/file_bytes.h"
#include "ui/widgets/radio_group_box.h"
#include "tests/common/temporary_program_folder.h"
#include "ui/window/tooltip_switch.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// A main window whose settings file lies in a temporary folder. The window reads the machine's
// regional separators, so the expected texts are built from the same ones.
class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::unique_ptr<MainWindow> newWindow() { return std::make_unique<MainWindow>(tooltips); }
    QString path() const { return dir.filePath(QStringLiteral("tarvelle.ini")); }
    static QString decimal() { return QString(QLocale::system().decimalPoint()); }

    TemporaryProgramFolder dir;
    TooltipSwitch tooltips;
};

}  // namespace

TEST_F(WindowSettingsTest, FirstRunShowsTheDefaultRateAndZeroAmountsCentred)
{
    auto form1 = newWindow();
    EXPECT_EQ(form1->edit1->text(), QStringLiteral("6") + decimal() + QStringLiteral("55957"));
    EXPECT_EQ(form1->label1->text(), QStringLiteral("0") + decimal() + QStringLiteral("00"));
    EXPECT_EQ(form1->label2->text(), QStringLiteral("0") + decimal() + QStringLiteral("00"));
    EXPECT_TRUE(form1->visDem->isChecked());
    EXPECT_FALSE(QFile::exists(path()));

    form1->showForm();
    EXPECT_EQ(form1->model().nbDecimales, 2);
    EXPECT_EQ(form1->label1->text(), QStringLiteral("0") + decimal() + QStringLiteral("00"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = form1->frameGeometry();
    EXPECT_LE(std::abs(outer.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - screen.center().y()), 1);
}

TEST_F(WindowSettingsTest, OnlyTheExactTextTrueShowsTheWindowAtStart)
{
    const std::pair<const char*, bool> cases[] = {
        {"[Visible]\nVisible au demarrage=True\n", true},
        {"[Visible]\nVisible au demarrage=true\n", false},
        {"[Visible]\nVisible au demarrage=\n", false},
        {"[Visible]\nVisible au demarrage=False\n", false},
        {"[Visible]\nAutre=True\n", true},
    };
    for (const auto& [file, visible] : cases) {
        SCOPED_TRACE(file);
        writeBytes(path(), file);
        auto form1 = newWindow();
        EXPECT_EQ(form1->visDem->isChecked(), visible);
        // The file exists: no first-run texts.
        EXPECT_TRUE(form1->edit1->text().isEmpty());
    }
}

TEST_F(WindowSettingsTest, ACloseSavesWhatTheNextShowOfANewWindowRestores)
{
    QString rate;
    QString euros;
    QString francs;
    {
        auto form1 = newWindow();
        form1->showForm();
        ConversionModel& model = form1->model();
        form1->run([&] {
            model.radioGroup1.setItemIndex(0);
            model.radioGroup2.setItemIndex(3);
            model.rxSlider1.setValue(54321);
            model.rxSlider2.setValue(7);
            model.spinBUpClick();
            model.spinBUpClick();
        });
        form1->edit1->selectAll();
        QTest::keyClicks(form1->edit1, QStringLiteral("7") + decimal() + QStringLiteral("5"));
        form1->run([&] { model.calcule(); });
        form1->affAid->setChecked(false);
        form1->visDem->setChecked(false);
        rate = form1->edit1->text();
        euros = form1->label1->text();
        francs = form1->label2->text();
        ASSERT_EQ(rate, QStringLiteral("7") + decimal() + QStringLiteral("5"));
        form1->close();
        EXPECT_FALSE(form1->isVisible());
    }
    const QByteArray saved = readBytes(path());
    EXPECT_TRUE(saved.startsWith("[Visible]\nVisible au demarrage=False\n[Tarvix]\nFlags=0\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\nVisible=0\n")) << "the destruction after a save must not save again";

    auto form1 = newWindow();
    EXPECT_FALSE(form1->visDem->isChecked());
    form1->showForm();
    const ConversionModel& model = form1->model();
    EXPECT_EQ(model.radioGroup1.itemIndex(), 0);
    EXPECT_EQ(model.radioGroup2.itemIndex(), 3);
    EXPECT_EQ(model.rxSlider1.minValue(), 10001);
    EXPECT_EQ(model.rxSlider1.maxValue(), 100000);
    EXPECT_EQ(model.rxSlider1.value(), 54321);
    EXPECT_EQ(model.rxSlider2.value(), 7);
    EXPECT_EQ(model.nbDecimales, 4);
    EXPECT_EQ(form1->decim->text(), QStringLiteral("4"));
    EXPECT_EQ(form1->masque->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(form1->edit1->text(), rate);
    EXPECT_EQ(form1->label1->text(), euros);
    EXPECT_EQ(form1->label2->text(), francs);
    EXPECT_EQ(form1->label3->text(), QStringLiteral("Francs"));
    EXPECT_EQ(form1->label4->text(), QStringLiteral("Centimes"));
    EXPECT_FALSE(form1->affAid->isChecked());
    EXPECT_FALSE(tooltips.isEnabled());
}
