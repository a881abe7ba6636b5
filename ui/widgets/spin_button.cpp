/*
 * Draws two arrows and reports clicks on them as signals, whether they come from the mouse, the Up
 * and Down keys or a direct call of click. A left press remembers its arrow and starts a timer
 * that repeats the click while the pointer is on that arrow; the release clicks once more if it is
 * still there. cancelPress clears this state on release, hiding, a blocking modal box or a lost
 * release. The value field serves only what assistive technology is told.
 */
#include "ui/widgets/spin_button.h"

#include "ui/widgets/focus_frame.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int firstRepeatMs = 400;
constexpr int nextRepeatMs = 100;

}  // namespace

SpinButton::SpinButton(QWidget* parent) : QWidget(parent), repeat_(this)
{
    // A tab stop: Up and Down click its arrows from the keyboard.
    setFocusPolicy(Qt::TabFocus);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // Only the first wait is the long one. Held for 650 ms, an arrow clicks at 400, 500 and
        // 600 ms and again at the release. The timer runs on while the pointer is off the arrow,
        // so coming back resumes the clicks.
        repeat_.setInterval(nextRepeatMs);
        if (pointerOnPressed_)
            click(pressed_);
    });
}

QSize SpinButton::sizeHint() const
{
    return {17, 26};
}

QRect SpinButton::arrowRect(Arrow arrow) const
{
    const int half = height() / 2;
    // The lower arrow takes the odd pixel: a height of 27 splits into 13 and 14, with no gap
    // between.
    return arrow == Arrow::Up ? QRect(0, 0, width(), half)
                              : QRect(0, half, width(), height() - half);
}

SpinButton::Arrow SpinButton::arrowAt(const QPoint& pos) const
{
    if (arrowRect(Arrow::Up).contains(pos))
        return Arrow::Up;
    if (arrowRect(Arrow::Down).contains(pos))
        return Arrow::Down;
    return Arrow::None;
}

void SpinButton::setValueField(QLineEdit* field, int minimum, int maximum)
{
    valueField_ = field;
    minimum_ = minimum;
    maximum_ = maximum;
    // Run in the field's name: a receiver of its changes would pass for a control it drives.
    connect(field, &QLineEdit::textChanged, field, [this] {
        // Nothing is made for assistive technology unless one listens.
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(this, valueField_->text().toInt());
            QAccessible::updateAccessibility(&event);
        }
    });
}

void SpinButton::click(Arrow arrow)
{
    if (arrow == Arrow::Up)
        emit upClicked();
    else if (arrow == Arrow::Down)
        emit downClicked();
}

bool SpinButton::event(QEvent* e)
{
    // A modal box swallows the release, so the repeat would otherwise go on after it.
    if (e->type() == QEvent::WindowBlocked)
        cancelPress();
    return QWidget::event(e);
}

// Qt's default double-click handler calls this too, so quick clicking loses no press.
void SpinButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || pressed_ != Arrow::None)
        return;
    pressed_ = arrowAt(e->position().toPoint());
    if (pressed_ == Arrow::None)
        return;
    pointerOnPressed_ = true;
    // Starting with a delay also resets the interval, which an earlier hold may have left at the
    // short one.
    repeat_.start(firstRepeatMs);
    update();
}

void SpinButton::mouseMoveEvent(QMouseEvent* e)
{
    if (pressed_ == Arrow::None)
        return;
    if (!(e->buttons() & Qt::LeftButton)) {
        cancelPress();  // the release went elsewhere
        return;
    }
    const bool on = arrowAt(e->position().toPoint()) == pressed_;
    if (on != pointerOnPressed_) {
        pointerOnPressed_ = on;
        update();
    }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || pressed_ == Arrow::None)
        return;
    // Copied because cancelPress clears it. The press is ended before the click goes out, so a
    // handler that opens a modal box or hides the button finds no repeat running.
    const Arrow arrow = pressed_;
    const bool clicked = arrowAt(e->position().toPoint()) == arrow;
    cancelPress();
    if (clicked)
        click(arrow);
}

void SpinButton::cancelPress()
{
    repeat_.stop();
    pressed_ = Arrow::None;
    pointerOnPressed_ = false;
    update();
}

void SpinButton::hideEvent(QHideEvent* e)
{
    cancelPress();
    QWidget::hideEvent(e);
}

void SpinButton::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up)
        click(Arrow::Up);
    else if (e->key() == Qt::Key_Down)
        click(Arrow::Down);
    else
        QWidget::keyPressEvent(e);
}

void SpinButton::focusInEvent(QFocusEvent* e)
{
    update();
    QWidget::focusInEvent(e);
}

void SpinButton::focusOutEvent(QFocusEvent* e)
{
    update();
    QWidget::focusOutEvent(e);
}

void SpinButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintArrow(p, Arrow::Up);
    paintArrow(p, Arrow::Down);
    if (hasFocus())
        paintFocusFrame(p, *this);
}

void SpinButton::paintArrow(QPainter& p, Arrow arrow) const
{
    const QRect r = arrowRect(arrow);
    const bool sunken = pressed_ == arrow && pointerOnPressed_;
    const QBrush face = palette().brush(QPalette::Button);
    qDrawWinButton(&p, r, palette(), sunken, &face);

    // A small triangle, nudged by a pixel while pressed like any button face.
    const int shift = sunken ? 1 : 0;
    const int cx = r.center().x() + shift;
    const int cy = r.center().y() + shift;
    const int rows = 4;
    p.setPen(palette().color(QPalette::ButtonText));
    for (int i = 0; i < rows; ++i) {
        // The rows widen from 1 to 7 pixels. The up arrow is drawn downward from its point at cy -
        // 2, the down arrow upward from its point at cy + 1.
        const int y = arrow == Arrow::Up ? cy - 2 + i : cy + 1 - i;
        p.drawLine(cx - i, y, cx + i, y);
    }
}
