#include "tests/ui/main_window_fixture.h"
#include "ui/desktop/app_icon.h"

#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

// Pictures at device scales 1, 1.5 and 2, drawn the way the screen gets them at that scale: into
// an image of the device's pixels whose device pixel ratio is the scale.

namespace {

QImage deviceImage(const QSize& logical, qreal scale)
{
    QImage image(logical * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

// The device pixels the picture covers (alpha above nothing).
QRect inkedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

class HelpButtonAtScale : public MainWindowTest {};

// A picture smaller than the device pixels it covers is enlarged by the painter, and blurs: the
// question mark is laid out as text on the device's own pixels whatever the scale.
TEST_F(HelpButtonAtScale, QuestionMarkCoversTheDevicePixelsOneForOne)
{
    makeWindow();
    const QPushButton& button = *controlsOf(*window).helpButton;
    for (const qreal scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        const QPixmap picture = button.icon().pixmap(button.iconSize(), scale);
        EXPECT_EQ(picture.size(), button.iconSize() * scale);
        EXPECT_EQ(picture.devicePixelRatio(), scale);
        // Drawn afresh at that scale: its ink spans the same share of the picture.
        const QRect ink = inkedArea(picture.toImage());
        const QRect plainInk = inkedArea(button.icon().pixmap(button.iconSize(), 1.0).toImage());
        EXPECT_NEAR(ink.height(), plainInk.height() * scale, 2.0);
    }
}

struct Place {
    const char* name;
    QSize logical;
    qreal scale;
};

// The notification area's places for the icon: square ones, and the 44 × 22 device pixels a
// 22-pixel-high tray gives at scale 2 (22 × 11 in the program's own pixels).
const Place places[] = {
    {"square at 1", {22, 22}, 1.0}, {"square at 1.5", {22, 22}, 1.5},
    {"square at 2", {22, 22}, 2.0}, {"wide at 2", {22, 11}, 2.0},
    {"wide at 1.5", {22, 15}, 1.5}, {"tall at 1", {16, 24}, 1.0},
};

void PrintTo(const Place& place, std::ostream* os)
{
    *os << place.name;
}

class TrayIconPlace : public ::testing::TestWithParam<Place> {};

TEST_P(TrayIconPlace, IconIsASquareOfTheDevicePixelsInTheMiddle)
{
    const Place& place = GetParam();
    QImage drawn = deviceImage(place.logical, place.scale);
    {
        QPainter painter(&drawn);
        programIcon().paint(&painter, QRect(QPoint(), place.logical));
    }
    const int side = qRound(std::min(place.logical.width(), place.logical.height()) * place.scale);
    const QRect area = inkedArea(drawn);
    EXPECT_EQ(area.size(), QSize(side, side)) << "not stretched, and as large as the place allows";
    EXPECT_LE(std::abs(area.center().x() - drawn.rect().center().x()), 1);
    EXPECT_LE(std::abs(area.center().y() - drawn.rect().center().y()), 1);
    // The build's drawing at that many device pixels, not a smaller one enlarged.
    const QImage picture =
        programIcon().pixmap(QSize(side, side)).toImage().convertToFormat(drawn.format());
    EXPECT_EQ(drawn.copy(area), picture);
}

// What the window, the taskbar and the tray ask of the icon at a scale: the build's drawing at the
// device pixels it covers, one for one.
TEST(ProgramIconAtScale, PixmapIsTheDrawingAtTheDevicePixels)
{
    for (const int logical : {16, 22, 32}) {
        for (const qreal scale : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << logical << " at " << scale);
            const QPixmap picture = programIcon().pixmap(QSize(logical, logical), scale);
            const QSize devicePixels = QSize(logical, logical) * scale;
            EXPECT_EQ(picture.size(), devicePixels);
            EXPECT_EQ(picture.devicePixelRatio(), scale);
            EXPECT_EQ(picture.toImage(), programIcon().pixmap(devicePixels, 1.0).toImage());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places, TrayIconPlace, ::testing::ValuesIn(places),
                         [](const ::testing::TestParamInfo<Place>& test) {
                             std::string name = test.param.name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                                 '_');
                             return name;
                         });

}  // namespace
