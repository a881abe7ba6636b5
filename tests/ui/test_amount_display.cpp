/*
 * Checks that an AmountDisplay sizes itself to its text and paints the same pixels as Qt's own
 * text drawing. The tests set font, background and text on a display first, then build a reference
 * widget from it through laidOut and compare the two pictures for exact equality. The reference
 * copies the display's size, so a wrong size would not show in the pictures; it is checked
 * separately against font metrics.
 */
#include "tests/ui/widget_pictures.h"
#include "ui/widgets/amount_display.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <gtest/gtest.h>

namespace {

// The size is in pixels, not points, so the screen's resolution does not change it; the second
// family stands in where the first is not installed.
QFont amountFont(int pixels = 11)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    font.setPixelSize(pixels);
    return font;
}

// The same text through the toolkit's text layout, on the background it was given, painted as any
// widget's text is (a picture painted outside a widget may take another antialiasing, such as
// subpixel rendering where the desktop asks for it).
class LaidOutText : public QWidget {
public:
    // Copies the display's state as it is now, so the display must be fully set up first; later
    // changes do not reach this widget.
    LaidOutText(const AmountDisplay& display, const QColor& background, bool fullLayout)
        : text_(display.text()),
          background_(background),
          fullLayout_(fullLayout)
    {
        // Tells Qt that paintEvent fills every pixel itself, so fillRect must go on covering the
        // whole widget.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFont(display.font());
        setPalette(display.palette());
        resize(display.size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), background_);
        painter.setPen(palette().color(QPalette::WindowText));
        // The rectangle form breaks lines at a newline; the point form takes y as the baseline, so
        // the ascent puts the line's top at 0.
        if (fullLayout_)
            painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, text_);
        else
            painter.drawText(QPointF(0, QFontMetricsF(font()).ascent()), text_);
    }

private:
    QString text_;
    QColor background_;
    bool fullLayout_;
};

QImage laidOut(const AmountDisplay& display, const QColor& background, bool fullLayout)
{
    LaidOutText text(display, background, fullLayout);
    return drawnAfresh(text);
}

struct TextCase {
    const char* name;
    const char16_t* text;
    bool fullLayout;  // a text the glyphs alone cannot place
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

// Amounts as the regional settings write them, kerned pairs ("11"), and texts that need the full
// layout.
const TextCase texts[] = {
    {"zero", u"0,00", false},
    {"narrow no-break thousands", u"1\u202f111\u202f111,11", false},
    {"space thousands and point", u"6 559 570.00", false},
    {"no-break space thousands", u"1\u00a0000,00", false},
    {"general notation", u"-1,5E+20", false},
    {"right-to-left letters", u"\u05e9\u05dc\u05d5\u05dd 12", true},
    {"two lines", u"12,00\n3,00", true},
};

class AmountDisplayText : public ::testing::TestWithParam<TextCase> {};

TEST_P(AmountDisplayText, ShowsTheTextAsTheFullLayoutDoesAndFitsIt)
{
    const TextCase& c = GetParam();
    AmountDisplay display;
    display.setFont(amountFont());
    display.setBackground(QColor(0, 255, 0));
    display.setText(QString::fromUtf16(c.text));

    const QFontMetrics metrics(display.font());
    // A plain text is as wide as its advance rounded up, say 40.2 to 41, and one line high; the
    // other measure also takes in line breaks.
    const QSize wanted =
        c.fullLayout ? metrics.size(0, display.text())
                     : QSize(qCeil(QFontMetricsF(display.font()).horizontalAdvance(display.text())),
                             metrics.height());
    EXPECT_EQ(display.size(), wanted);
    EXPECT_EQ(display.sizeHint(), display.size());
    EXPECT_EQ(drawnAfresh(display), laidOut(display, QColor(0, 255, 0), c.fullLayout));
}

INSTANTIATE_TEST_SUITE_P(Texts, AmountDisplayText, ::testing::ValuesIn(texts),
                         [](const auto& test) {
                             // GoogleTest takes only letters, digits and underscores here: "two
                             // lines" becomes two_lines. Names must still differ after the
                             // replacement.
                             std::string name = test.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(AmountDisplay, FollowsItsTextAndFontInSizeAndBackground)
{
    AmountDisplay display;
    display.setFont(amountFont());
    display.move(8, 37);
    display.setBackground(QColor(255, 255, 0));
    display.setText(QStringLiteral("1 000 000,00"));
    const QSize long11 = display.size();

    display.setText(QStringLiteral("6,56"));
    EXPECT_LT(display.width(), long11.width());
    EXPECT_EQ(display.pos(), QPoint(8, 37)) << "it grows and shrinks from its top-left corner";

    // Only the font changes, so the width has to be measured again without a new setText.
    display.setFont(amountFont(22));
    EXPECT_EQ(display.width(),
              qCeil(QFontMetricsF(display.font()).horizontalAdvance(display.text())));
    EXPECT_EQ(drawnAfresh(display), laidOut(display, QColor(255, 255, 0), false));

    display.setBackground(QColor(0, 255, 0));
    EXPECT_EQ(drawnAfresh(display).pixelColor(0, 0), QColor(0, 255, 0));
}

}  // namespace
