/*
 * Shows one line of text on a coloured background, in a widget that resizes itself to the text.
 * setText() and a font change both go through layOutText(), which measures the text and, where it
 * can, stores ready-placed glyphs; paintEvent() then only draws. Whether glyphs_ is empty tells
 * paintEvent() which way the text was laid out, so text, font and glyphs must change together.
 */
#include "ui/widgets/amount_display.h"

#include "ui/widgets/label_painting.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace {

// Characters whose glyphs sit side by side with only the font's kerning between them.
bool placedWithoutShaping(QChar c)
{
    // "12 345,60" passes; combining marks, right-to-left letters and control characters do not, as
    // their placing depends on more than advances.
    return c.isPrint() && !c.isMark()
           && (c.script() == QChar::Script_Common || c.script() == QChar::Script_Latin)
           && c.direction() != QChar::DirR && c.direction() != QChar::DirAL;
}

}  // namespace

AmountDisplay::AmountDisplay(QWidget* parent) : QWidget(parent)
{
    // The whole rectangle is painted here: nothing behind it needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    layOutText();
}

void AmountDisplay::setText(const QString& text)
{
    if (text == text_)
        return;
    // Stored before the accessibility event goes out, so a listener that asks for the name in
    // reply gets the new text.
    text_ = text;
    layOutText();
    update();
    // Nothing is made for assistive technology unless one listens.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void AmountDisplay::setBackground(const QColor& colour)
{
    if (colour == background_)
        return;
    background_ = colour;
    update();
}

void AmountDisplay::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // Dropping the cached face makes layOutText() fetch the new font's; otherwise old glyphs
        // would be paired with new metrics.
        rawFont_ = QRawFont();
        layOutText();
        update();
    }
    QWidget::changeEvent(event);
}

void AmountDisplay::layOutText()
{
    glyphs_ = QGlyphRun();
    const QFontMetrics metrics = fontMetrics();
    if (!rawFont_.isValid())
        rawFont_ = QRawFont::fromFont(font());
    const QList<quint32> indexes =
        rawFont_.isValid() ? rawFont_.glyphIndexesForString(text_) : QList<quint32>();
    // Glyph 0 stands for a character the face lacks; the full layout can take it from another
    // font. An empty text passes these tests and gets zero width at full line height.
    const bool direct =
        rawFont_.isValid() && std::all_of(text_.cbegin(), text_.cend(), placedWithoutShaping)
        && std::none_of(indexes.cbegin(), indexes.cend(), [](quint32 glyph) { return glyph == 0; });
    if (direct) {
        const QList<QPointF> advances =
            rawFont_.advancesForGlyphIndexes(indexes, QRawFont::KernedAdvances);
        QList<QPointF> positions;
        positions.reserve(advances.size());
        // Each glyph starts where the advances before it end, on the baseline: advances of 7, 7
        // and 4 give x of 0, 7 and 14, and a width of 18.
        QPointF pen(0, metrics.ascent());
        for (const QPointF& advance : advances) {
            positions.append(pen);
            pen += advance;
        }
        glyphs_.setRawFont(rawFont_);
        glyphs_.setGlyphIndexes(indexes);
        glyphs_.setPositions(positions);
        textSize_ = QSize(qCeil(pen.x()), metrics.height());
    } else {
        textSize_ = metrics.size(0, text_);
    }
    resize(textSize_);
}

void AmountDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(textOn(background_, palette()));
    // The stored positions already include the ascent, so the run is drawn from the origin.
    if (!glyphs_.isEmpty())
        painter.drawGlyphRun(QPointF(), glyphs_);
    else if (!text_.isEmpty())
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, text_);
}
