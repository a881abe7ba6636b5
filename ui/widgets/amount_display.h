#pragma once
#include <QColor>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QWidget>

// A one-line caption on a background of its own colour, sized to its text from its top-left corner.
// It shows the amounts, which change at every step of a slider drag: a text of digits, separators
// and Latin letters is placed straight from the font's glyphs and kerning, without the full text
// layout a QLabel runs twice per change; any other text takes that full layout. Assistive
// technology reads it as static text named by the amount, and is told of every new amount.
class AmountDisplay : public QWidget {
    Q_OBJECT

public:
    explicit AmountDisplay(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    void setBackground(const QColor& colour);

    QSize sizeHint() const override { return textSize_; }

    // What the amount is ("Francs"), for assistive technology; set without telling it, as nothing
    // is made for it until it asks.
    QString description() const { return description_; }
    void setDescription(const QString& description) { description_ = description; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layOutText();

    QString text_;
    QString description_;
    QColor background_;
    QRawFont rawFont_;  // the font's primary face, taken again when the font changes
    QGlyphRun glyphs_;  // empty when the text needs the full layout
    QSize textSize_;
};
