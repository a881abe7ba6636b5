#include "conversion/slider_model.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/recording_runner.h"
#include "tests/ui/widget_pictures.h"
#include "ui/widgets/amount_display.h"
#include "ui/widgets/framed_group_box.h"
#include "ui/widgets/slider_widget.h"
#include "ui/widgets/spin_button.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QTest>

#include <gtest/gtest.h>

// The own widgets under another style and another palette: they take the palette's colours, and
// where the style draws such a thing itself (a group box's frame, a focus rectangle) it draws it.

namespace {

// The application's style for the guard's life; Fusion again afterwards.
class StyleInUse {
public:
    explicit StyleInUse(const QString& name)
    {
        QApplication::setStyle(QStyleFactory::create(name));
    }
    ~StyleInUse() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion"))); }
};

QPalette darkPalette()
{
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    return dark;
}

TEST(OtherStyle, GroupBoxIsDrawnByTheStyleAsAnyGroupBox)
{
    const StyleInUse windows(QStringLiteral("windows"));
    QWidget window;
    window.resize(140, 70);
    FramedGroupBox own(QStringLiteral("Conversion : "), &window);
    own.setGeometry(4, 4, 129, 57);
    QWidget reference;
    reference.resize(140, 70);
    QGroupBox plain(QStringLiteral("Conversion : "), &reference);
    plain.setGeometry(4, 4, 129, 57);
    EXPECT_EQ(drawnAfresh(window), drawnAfresh(reference));
}

// The control drawn without the focus, then the style's focus rectangle two pixels inside it.
QImage withStyleFocus(QWidget& control)
{
    control.clearFocus();
    QImage expected = drawnAfresh(control);
    QPainter painter(&expected);
    QStyleOptionFocusRect option;
    option.initFrom(&control);
    option.rect = control.rect().adjusted(2, 2, -2, -2);
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    option.backgroundColor = control.palette().color(control.backgroundRole());
    control.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &control);
    return expected;
}

TEST(OtherStyle, FocusOfTheOwnControlsIsTheStylesFocusRectangle)
{
    const StyleInUse windows(QStringLiteral("windows"));
    QWidget window;
    SliderModel model(0, 100, 1, 50);
    RecordingRunner runner;
    SliderWidget slider(&model, &runner, &window);
    slider.setGeometry(0, 0, 353, 40);
    SpinButton spin(&window);
    spin.setGeometry(0, 50, 17, 26);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QWidget* control : {static_cast<QWidget*>(&slider), static_cast<QWidget*>(&spin)}) {
        SCOPED_TRACE(control->metaObject()->className());
        const QImage expected = withStyleFocus(*control);
        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
        const QImage focused = drawnAfresh(*control);
        EXPECT_EQ(focused, expected);
        control->clearFocus();
        EXPECT_NE(drawnAfresh(*control), focused) << "the focus shows";
    }
}

// Pixels of the image in exactly this colour.
int pixelsOf(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

class DarkPalette : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        before_ = QApplication::palette();
        QApplication::setPalette(darkPalette());
        makeWindow();
        showWindow();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        QApplication::setPalette(before_);
    }

private:
    QPalette before_;
};

TEST_F(DarkPalette, OwnWidgetsTakeItsColours)
{
    const QPalette dark = darkPalette();
    // Ticks in the text colour; the rail's sunken edge in the palette's shades.
    const QImage slider = drawnAfresh(*controlsOf(*window).hundredthsSlider);
    EXPECT_GT(pixelsOf(slider, dark.color(QPalette::WindowText)), 20);
    EXPECT_GT(pixelsOf(slider, dark.color(QPalette::Shadow)), 20);
    EXPECT_EQ(pixelsOf(slider, QColor(239, 239, 239)), 0)
        << "nothing of the default palette's window colour";
    // The arrows of the spin button in the button text colour.
    EXPECT_GT(
        pixelsOf(drawnAfresh(*controlsOf(*window).decimalsSpin), dark.color(QPalette::ButtonText)),
        8);
}

TEST_F(DarkPalette, AmountsAndUnitNamesStayReadableOnTheirOwnColours)
{
    for (QWidget* w : {static_cast<QWidget*>(controlsOf(*window).eurosDisplay),
                       static_cast<QWidget*>(controlsOf(*window).francsDisplay),
                       static_cast<QWidget*>(controlsOf(*window).unitsLabel),
                       static_cast<QWidget*>(controlsOf(*window).hundredthsLabel)}) {
        SCOPED_TRACE(w->metaObject()->className());
        const QImage drawn = drawnAfresh(*w);
        // The yellow or lime green of the corner, and the ink on it: much darker, none lighter.
        const int background = qGray(drawn.pixel(0, 0));
        int darker = 0;
        int lighter = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const int level = qGray(drawn.pixel(x, y));
                darker += level < background - 60;
                lighter += level > background + 10;
            }
        }
        EXPECT_GT(darker, 10);
        EXPECT_EQ(lighter, 0);
    }
}

}  // namespace
