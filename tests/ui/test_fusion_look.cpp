#include "conversion/slider_model.h"
#include "tests/common/slider_picture.h"
#include "tests/ui/main_window_design.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/recording_runner.h"
#include "tests/ui/role_pictures.h"
#include "tests/ui/widget_pictures.h"
#include "ui/widgets/amount_display.h"
#include "ui/widgets/framed_group_box.h"
#include "ui/widgets/radio_group_box.h"
#include "ui/widgets/slider_widget.h"
#include "ui/widgets/spin_button.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

// The look under Fusion, each part compared for what it is, so that another font or toolkit
// version changes nothing here unless the look itself does: our own drawings pixel for pixel, in
// the roles of a palette whose every role has a colour of its own; the group frame against the
// same frame drawn in one piece; the style's text as a mix of the text colour and what lies
// behind it; the window as its controls drawn each on its own, at their designed places.

namespace {

void expectRoles(const QStringList& drawn, const QStringList& designed)
{
    EXPECT_EQ(drawn, designed) << "drawn:\n"
                               << drawn.join(QLatin1Char('\n')).toStdString() << "\ndesigned:\n"
                               << designed.join(QLatin1Char('\n')).toStdString();
}

// The roles' letters: . window, T window text, B button, x button text, L light, l midlight,
// m mid, D dark, S shadow.

// A slider of 0 to 10 at 4, 60 pixels wide: the rail sunken, the ticks long at both ends, the
// thumb raised.
// clang-format off
const QStringList sliderAtFour = {
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "....................LLLLLLLLLLS.............................",
    "....................LBBBBBBBBDS.............................",
    "....................LBBBBBBBBDS.............................",
    "....................LBBBBBBBBDS.............................",
    "....................LBBBBBBBBDS.............................",
    "....................LBBBBBBBBDS.............................",
    "....................LBBBBBBBBDS.............................",
    "....................LBBBBBBBBDS.............................",
    "....................LBBBBBBBBDS.............................",
    "....................LBBBBBBBBDS.............................",
    ".....................LBBBBBBDS..............................",
    "......................LBBBBDS...............................",
    "......................LBBBDS................................",
    ".......................LBDS.................................",
    "....DDDDDDDDDDDDDDDDDDDDLDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDL....",
    "....DSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSlL....",
    "....DS................................................lL....",
    "....DllllllllllllllllllllllllllllllllllllllllllllllllllL....",
    "....LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL....",
    "............................................................",
    "............................................................",
    "............................................................",
    ".........T...T...T...T...T....T...T...T...T...T...T.........",
    ".........T...T...T...T...T....T...T...T...T...T...T.........",
    ".........T...T...T...T...T....T...T...T...T...T...T.........",
    ".........T........................................T.........",
    ".........T........................................T.........",
    ".........T........................................T.........",
    ".........T........................................T.........",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
};
// clang-format on

// The thumb while held: sunken, its face in the midlight colour, its point on the rail.
// clang-format off
const QStringList heldThumb = {
    "SSSSSSSSSSL",
    "SllllllllmL",
    "SllllllllmL",
    "SllllllllmL",
    "SllllllllmL",
    "SllllllllmL",
    "SllllllllmL",
    "SllllllllmL",
    "SllllllllmL",
    "SllllllllmL",
    ".SllllllmL.",
    "..SllllmL..",
    "..SlllmL...",
    "...SlmL....",
    "DDDDSmDDDDD",
    "SSSSSLSSSSS",
};
// clang-format on

// The hundredths slider of the window (0 to 99, 140 pixels) at 0: the thumb over the rail's end.
// clang-format off
const QStringList hundredthsStart = {
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "....LLLLLLLLLLS...............",
    "....LBBBBBBBBDS...............",
    "....LBBBBBBBBDS...............",
    "....LBBBBBBBBDS...............",
    "....LBBBBBBBBDS...............",
    "....LBBBBBBBBDS...............",
    "....LBBBBBBBBDS...............",
    "....LBBBBBBBBDS...............",
    "....LBBBBBBBBDS...............",
    "....LBBBBBBBBDS...............",
    ".....LBBBBBBDS................",
    "......LBBBBDS.................",
    "......LBBBDS..................",
    ".......LBDS...................",
    "....DDDDLDDDDDDDDDDDDDDDDDDDDD",
    "....DSSSSSSSSSSSSSSSSSSSSSSSSS",
    "....DS........................",
    "....Dlllllllllllllllllllllllll",
    "....LLLLLLLLLLLLLLLLLLLLLLLLLL",
    "..............................",
    "..............................",
    "..............................",
    ".........T.....T.....T.....T..",
    ".........T.....T.....T.....T..",
    ".........T.....T.....T.....T..",
    ".........T....................",
    ".........T....................",
    ".........T....................",
    ".........T....................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
};
// clang-format on

TEST(FusionLookOfOwnWidgets, SliderRaisedAndPressed)
{
    RecordingRunner runner;
    SliderModel model(0, 10, 1, 4);
    SliderWidget slider(&model, &runner);
    slider.setPalette(distinctPalette());
    slider.resize(60, 40);
    expectRoles(rolesOf(drawnAfresh(slider)), sliderAtFour);

    // Held, only the thumb changes: the rest stays as drawn raised. The thumb, 11 pixels wide
    // from row 5 to its point on row 20, lies where the picture shows it.
    const std::optional<DrawnSlider> drawn = readSlider(drawnAfresh(slider));
    ASSERT_TRUE(drawn);
    const QRect thumb(drawn->thumb - 5, 5, 11, 16);
    QTest::mousePress(&slider, Qt::LeftButton, {}, thumb.center());
    const QImage held = drawnAfresh(slider);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, thumb.center());
    expectRoles(rolesOf(held, thumb), heldThumb);
    QStringList around = rolesOf(held);
    for (int y = thumb.top(); y <= thumb.bottom(); ++y)
        around[y].replace(thumb.x(), thumb.width(), sliderAtFour[y].mid(thumb.x(), thumb.width()));
    expectRoles(around, sliderAtFour);
    expectRoles(rolesOf(drawnAfresh(slider)), sliderAtFour);

    SliderModel hundredths(0, 99, 1, 0);
    SliderWidget small(&hundredths, &runner);
    small.setPalette(distinctPalette());
    small.resize(140, 40);
    expectRoles(rolesOf(drawnAfresh(small), QRect(0, 0, 30, 40)), hundredthsStart);
}

// The spin button: two raised halves, each with its arrow in the button text colour.
// clang-format off
const QStringList spinRaised = {
    "LLLLLLLLLLLLLLLLS",
    "LBBBBBBBBBBBBBBDS",
    "LBBBBBBBBBBBBBBDS",
    "LBBBBBBBBBBBBBBDS",
    "LBBBBBBBxBBBBBBDS",
    "LBBBBBBxxxBBBBBDS",
    "LBBBBBxxxxxBBBBDS",
    "LBBBBxxxxxxxBBBDS",
    "LBBBBBBBBBBBBBBDS",
    "LBBBBBBBBBBBBBBDS",
    "LBBBBBBBBBBBBBBDS",
    "LDDDDDDDDDDDDDDDS",
    "SSSSSSSSSSSSSSSSS",
    "LLLLLLLLLLLLLLLLS",
    "LBBBBBBBBBBBBBBDS",
    "LBBBBBBBBBBBBBBDS",
    "LBBBBBBBBBBBBBBDS",
    "LBBBBxxxxxxxBBBDS",
    "LBBBBBxxxxxBBBBDS",
    "LBBBBBBxxxBBBBBDS",
    "LBBBBBBBxBBBBBBDS",
    "LBBBBBBBBBBBBBBDS",
    "LBBBBBBBBBBBBBBDS",
    "LBBBBBBBBBBBBBBDS",
    "LDDDDDDDDDDDDDDDS",
    "SSSSSSSSSSSSSSSSS",
};
// clang-format on

// A pressed half: sunken, its arrow a pixel down and right.
// clang-format off
const QStringList upPressed = {
    "SSSSSSSSSSSSSSSSL",
    "SDDDDDDDDDDDDDDBL",
    "SDBBBBBBBBBBBBBBL",
    "SDBBBBBBBBBBBBBBL",
    "SDBBBBBBBBBBBBBBL",
    "SDBBBBBBBxBBBBBBL",
    "SDBBBBBBxxxBBBBBL",
    "SDBBBBBxxxxxBBBBL",
    "SDBBBBxxxxxxxBBBL",
    "SDBBBBBBBBBBBBBBL",
    "SDBBBBBBBBBBBBBBL",
    "SBBBBBBBBBBBBBBBL",
    "LLLLLLLLLLLLLLLLL",
};
// clang-format on
// clang-format off
const QStringList downPressed = {
    "SSSSSSSSSSSSSSSSL",
    "SDDDDDDDDDDDDDDBL",
    "SDBBBBBBBBBBBBBBL",
    "SDBBBBBBBBBBBBBBL",
    "SDBBBBBBBBBBBBBBL",
    "SDBBBBxxxxxxxBBBL",
    "SDBBBBBxxxxxBBBBL",
    "SDBBBBBBxxxBBBBBL",
    "SDBBBBBBBxBBBBBBL",
    "SDBBBBBBBBBBBBBBL",
    "SDBBBBBBBBBBBBBBL",
    "SBBBBBBBBBBBBBBBL",
    "LLLLLLLLLLLLLLLLL",
};
// clang-format on

TEST(FusionLookOfOwnWidgets, SpinButtonRaisedAndEachArrowPressed)
{
    SpinButton spin;
    spin.setPalette(distinctPalette());
    spin.resize(17, 26);
    expectRoles(rolesOf(drawnAfresh(spin)), spinRaised);

    QTest::mousePress(&spin, Qt::LeftButton, {}, QPoint(8, 6));
    expectRoles(rolesOf(drawnAfresh(spin)), upPressed + spinRaised.mid(13));
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, QPoint(60, 6));

    QTest::mousePress(&spin, Qt::LeftButton, {}, QPoint(8, 19));
    expectRoles(rolesOf(drawnAfresh(spin)), spinRaised.mid(0, 13) + downPressed);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, QPoint(60, 19));
    expectRoles(rolesOf(drawnAfresh(spin)), spinRaised);
}

// The window drawn at a device scale, in the device's pixels.
QImage drawnAtScale(QWidget& window, qreal scale)
{
    QImage drawn(window.size() * scale, QImage::Format_RGB32);
    drawn.setDevicePixelRatio(scale);
    drawn.fill(window.palette().color(QPalette::Window));
    window.render(&drawn);
    return drawn;
}

// Fusion's group frame as designed, drawn in one piece around the whole box, title included: a
// faint shade of the text colour inside a light line of the shadow colour, with softened corners.
QImage designedFrame(const QWidget& window, const QGroupBox& box, qreal scale)
{
    QImage drawn(window.size() * scale, QImage::Format_RGB32);
    drawn.setDevicePixelRatio(scale);
    drawn.fill(window.palette().color(QPalette::Window));
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor line = window.palette().color(QPalette::Shadow);
    line.setAlpha(50);
    QColor shade = window.palette().color(QPalette::WindowText);
    shade.setAlpha(3);
    painter.setPen(line);
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(box.geometry()).adjusted(1.5, 1.5, -0.5, -0.5), 2, 2);
    return drawn;
}

// Where the style puts the box's title, in the window's coordinates.
QRect titleRect(const QGroupBox& box)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    return box.style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box)
        .translated(box.pos());
}

// Whether every channel of the colour lies between those of two others (a little either side for
// rounding): how antialiased text of one colour on another comes out, whatever the font.
bool between(QRgb colour, QRgb a, QRgb b)
{
    const auto inside = [](int c, int x, int y) {
        return c >= std::min(x, y) - 2 && c <= std::max(x, y) + 2;
    };
    return inside(qRed(colour), qRed(a), qRed(b)) && inside(qGreen(colour), qGreen(a), qGreen(b))
           && inside(qBlue(colour), qBlue(a), qBlue(b));
}

// How far the colour has gone from one colour to another, 0 to 1, in the channel they differ most.
double towards(QRgb colour, QRgb from, QRgb to)
{
    const std::pair<int, int> channels[] = {
        {qRed(from), qRed(to)}, {qGreen(from), qGreen(to)}, {qBlue(from), qBlue(to)}};
    const int values[] = {qRed(colour), qGreen(colour), qBlue(colour)};
    int widest = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(channels[i].second - channels[i].first)
            > std::abs(channels[widest].second - channels[widest].first))
            widest = i;
    const auto [a, b] = channels[widest];
    return a == b ? 0 : double(values[widest] - a) / (b - a);
}

struct FrameDifferences {
    int outside = 0;       // pixels off the designed frame outside the title and the amount
    int ink = 0;           // pixels of the title that show its text
    double strongest = 0;  // of the title's pixels, the one nearest the text colour, 0 to 1
    int notText = 0;       // pixels of the title that no mix of the text colour explains
};

// The box's picture against the designed frame: outside the title and the amount every pixel,
// inside the title the text in the window's text colour over the frame.
FrameDifferences compareWithFrame(const QImage& drawn, const QImage& frame, const QRect& title,
                                  const QRect& amount, QRgb text)
{
    FrameDifferences d;
    const qreal scale = drawn.devicePixelRatio();
    const auto inDevicePixels = [scale](const QRect& r) {
        return QRectF(QRectF(r).topLeft() * scale, QRectF(r).size() * scale).toAlignedRect();
    };
    const QRect titleArea = inDevicePixels(title);
    const QRect amountArea = inDevicePixels(amount);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb shown = drawn.pixel(x, y);
            const QRgb designed = frame.pixel(x, y);
            if (amountArea.contains(x, y))
                continue;
            if (!titleArea.contains(x, y)) {
                d.outside += shown != designed;
                continue;
            }
            if (shown == designed)
                continue;
            ++d.ink;
            d.strongest = std::max(d.strongest, towards(shown, designed, text));
            d.notText += !between(shown, designed, text);
        }
    }
    return d;
}

TEST(FusionLookOfOwnWidgets, FramedGroupBoxAndAmount)
{
    ASSERT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    QWidget window;
    window.setPalette(distinctPalette());
    window.resize(140, 70);
    FramedGroupBox box(QStringLiteral("Conversion : "), &window);
    box.setGeometry(4, 4, 129, 57);
    AmountDisplay amount(&box);
    amount.move(8, 16);
    amount.setBackground(QColor(255, 255, 0));
    amount.setText(QStringLiteral("1\u202f234,56"));
    const QRect amountPlace = amount.geometry().translated(box.pos());

    const QImage drawn = drawnAfresh(window);
    const FrameDifferences d =
        compareWithFrame(drawn, designedFrame(window, box, 1), titleRect(box), amountPlace,
                         window.palette().color(QPalette::WindowText).rgb());
    EXPECT_EQ(d.outside, 0) << "the frame as designed, around the whole box";
    EXPECT_GT(d.ink, 40) << "the title shows";
    EXPECT_GT(d.strongest, 0.6) << "in the text colour";
    EXPECT_EQ(d.notText, 0) << "and in no other";
    // The amount is drawn whole over the box, as it draws alone.
    EXPECT_EQ(drawn.copy(amountPlace), drawnAfresh(amount));
}

// The frame is drawn in bands of device rows: at every scale each pixel comes out as the frame
// drawn in one piece gives it.
TEST(FusionLookOfOwnWidgets, LargeGroupBoxFrameIsOnePieceAtEveryScale)
{
    ASSERT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    QWidget window;
    window.setPalette(distinctPalette());
    window.resize(177, 121);
    FramedGroupBox box(QStringLiteral("Echelles Francs/Euros"), &window);
    box.setGeometry(4, 4, 169, 113);
    for (const qreal scale : {1.0, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        const FrameDifferences d = compareWithFrame(
            drawnAtScale(window, scale), designedFrame(window, box, scale), titleRect(box), {},
            window.palette().color(QPalette::WindowText).rgb());
        EXPECT_EQ(d.outside, 0);
        EXPECT_GT(d.ink, 40 * scale * scale);
        EXPECT_GT(d.strongest, 0.6);
        EXPECT_EQ(d.notText, 0);
    }
}

class FusionLook : public MainWindowTest {
protected:
    // The window shows each control as the control draws on its own, at its designed place, where
    // no control above it covers it, and nothing but the window's colour between them.
    void expectEveryControlWholeAtItsPlace()
    {
        ASSERT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
        window->focusWidget()->clearFocus();
        const QImage drawn = drawnAfresh(*window);
        struct Shown {
            const char* name;
            QWidget* control;
            QRect place;
        };
        std::vector<Shown> shown;
        QRegion controls;
        for (const DesignedControl& c : designedControls()) {
            QWidget* control = c.find(*window);
            ASSERT_NE(control, nullptr) << c.name;
            EXPECT_TRUE(control->isVisible()) << c.name;
            // A label takes the size of its text, whatever the text is now; a check box may move
            // left to show its caption, within bounds the window's layout test sets.
            const QRect place = c.mayMoveLeft      ? control->geometry()
                                : c.size.isEmpty() ? QRect(c.place, control->sizeHint())
                                                   : QRect(c.place, c.size);
            shown.push_back({c.name, control, place});
            controls += place;
        }
        const QObjectList& stacking = window->children();
        for (const Shown& s : shown) {
            SCOPED_TRACE(s.name);
            QRegion uncovered(s.place);
            for (const Shown& other : shown)
                if (stacking.indexOf(other.control) > stacking.indexOf(s.control))
                    uncovered -= other.place;
            if (s.control->geometry() != s.place) {
                ADD_FAILURE() << "at " << s.control->x() << "," << s.control->y() << ", "
                              << s.control->width() << "x" << s.control->height();
                continue;
            }
            const QImage alone = drawnAfresh(*s.control);
            int differing = 0;
            for (const QRect& r : uncovered)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        differing +=
                            drawn.pixel(x, y) != alone.pixel(x - s.place.x(), y - s.place.y());
            EXPECT_EQ(differing, 0) << "pixels unlike the control drawn alone";
        }
        const QRgb background = window->palette().color(QPalette::Window).rgb();
        int others = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                others += !controls.contains(QPoint(x, y)) && drawn.pixel(x, y) != background;
        EXPECT_EQ(others, 0) << "pixels between the controls not in the window's colour";
    }
};

TEST_F(FusionLook, MainWindowWithoutFocus)
{
    makeWindow();
    showWindow();
    expectEveryControlWholeAtItsPlace();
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
    ASSERT_EQ(controlsOf(*window).unitsLabel->text(), QStringLiteral("Francs"));
    expectEveryControlWholeAtItsPlace();
}

}  // namespace
