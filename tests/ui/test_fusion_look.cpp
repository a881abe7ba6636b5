#include "conversion/slider_model.h"
#include "tests/common/slider_picture.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/recording_runner.h"
#include "tests/ui/widget_pictures.h"
#include "ui/widgets/amount_display.h"
#include "ui/widgets/framed_group_box.h"
#include "ui/widgets/radio_group_box.h"
#include "ui/widgets/slider_widget.h"
#include "ui/widgets/spin_button.h"

#include <QAbstractButton>
#include <QDir>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

// The look under the default style and palette, pixel for pixel, against pictures of it kept in
// fixtures/look. A picture that differs (or is missing) is written to look-actual/ in the build
// folder, to be looked at and, when the change is meant, copied over the fixture.

namespace {

void expectPictureAsKept(const QImage& drawn, const QString& name)
{
    const QImage kept = QImage(QStringLiteral(LOOK_FIXTURES "/") + name + QStringLiteral(".png"))
                            .convertToFormat(QImage::Format_RGB32);
    if (drawn == kept)
        return;
    QDir().mkpath(QStringLiteral(LOOK_ACTUAL));
    drawn.save(QStringLiteral(LOOK_ACTUAL "/") + name + QStringLiteral(".png"));
    ADD_FAILURE() << name.toStdString() << " differs from the kept picture (" << drawn.width()
                  << "x" << drawn.height() << " drawn, " << kept.width() << "x" << kept.height()
                  << " kept)";
}

void expectLooksAsKept(QWidget& widget, const QString& name)
{
    ASSERT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    expectPictureAsKept(drawnAfresh(widget), name);
}

class FusionLook : public MainWindowTest {};

TEST_F(FusionLook, MainWindowWithoutFocus)
{
    makeWindow();
    showWindow();
    // Where the focus is shown depends on the style's own focus frame: compared on its own
    // elsewhere.
    window->focusWidget()->clearFocus();
    expectLooksAsKept(*window, QStringLiteral("main_window"));
}

TEST_F(FusionLook, MainWindowAtAnotherScaleAndCurrency)
{
    makeWindow();
    showWindow();
    controlsOf(*window).scaleGroup->items()[3]->click();
    controlsOf(*window).currencyGroup->items()[0]->click();
    controlsOf(*window).decimalsSpin->setFocus();
    QTest::keyClick(controlsOf(*window).decimalsSpin, Qt::Key_Up);
    controlsOf(*window).unitsSlider->setFocus();
    QTest::keyClick(controlsOf(*window).unitsSlider, Qt::Key_End);
    window->focusWidget()->clearFocus();
    expectLooksAsKept(*window, QStringLiteral("main_window_scale3_francs"));
}

TEST(FusionLookOfOwnWidgets, SliderRaisedAndPressed)
{
    SliderModel model(0, 100, 1, 37);
    RecordingRunner runner;
    SliderWidget slider(&model, &runner);
    slider.resize(353, 40);
    expectLooksAsKept(slider, QStringLiteral("slider_units"));
    const std::optional<DrawnSlider> drawn = readSlider(slider);
    ASSERT_TRUE(drawn);
    const QPoint thumb(drawn->thumb, sliderPicture::faceY);
    QTest::mousePress(&slider, Qt::LeftButton, {}, thumb);
    expectLooksAsKept(slider, QStringLiteral("slider_units_pressed"));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, thumb);

    SliderModel hundredths(0, 99, 1, 0);
    SliderWidget small(&hundredths, &runner);
    small.resize(140, 40);
    expectLooksAsKept(small, QStringLiteral("slider_hundredths"));
}

TEST(FusionLookOfOwnWidgets, SpinButtonRaisedAndEachArrowPressed)
{
    SpinButton spin;
    spin.resize(17, 26);
    expectLooksAsKept(spin, QStringLiteral("spin"));
    QTest::mousePress(&spin, Qt::LeftButton, {}, QPoint(8, 6));
    expectLooksAsKept(spin, QStringLiteral("spin_up_pressed"));
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, QPoint(60, 6));
    QTest::mousePress(&spin, Qt::LeftButton, {}, QPoint(8, 19));
    expectLooksAsKept(spin, QStringLiteral("spin_down_pressed"));
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, QPoint(60, 19));
}

TEST(FusionLookOfOwnWidgets, FramedGroupBoxAndAmount)
{
    QWidget window;
    window.resize(140, 70);
    FramedGroupBox box(QStringLiteral("Conversion : "), &window);
    box.setGeometry(4, 4, 129, 57);
    AmountDisplay amount(&box);
    amount.move(8, 16);
    amount.setBackground(QColor(255, 255, 0));
    amount.setText(QStringLiteral("1\u202f234,56"));
    expectLooksAsKept(window, QStringLiteral("group_box_with_amount"));
}

// The frame is drawn in bands of device rows: at every whole scale each pixel comes out as the
// frame drawn in one piece gave it (the kept pictures were drawn so).
TEST(FusionLookOfOwnWidgets, LargeGroupBoxAtWholeScales)
{
    ASSERT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    QWidget window;
    window.resize(177, 121);
    FramedGroupBox box(QStringLiteral("Echelles Francs/Euros"), &window);
    box.setGeometry(4, 4, 169, 113);
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        QImage drawn(window.size() * scale, QImage::Format_RGB32);
        drawn.setDevicePixelRatio(scale);
        drawn.fill(window.palette().color(QPalette::Window));
        window.render(&drawn);
        drawn.setDevicePixelRatio(1);
        expectPictureAsKept(drawn, QStringLiteral("large_group_box_x%1").arg(scale));
    }
}

}  // namespace
