/*
 * Paints a slider and turns mouse, key and assistive requests into changes of its SliderModel.
 * Keys, rail presses and values set from outside go through change(), which runs the action in the
 * HandlerRunner and redraws the thumb; a drag uses the runner directly, to keep the thumb under
 * the pointer. heldPosition_ and heldValue_ remember that place, while paintedState_ and
 * paintedThumb_ remember what was last drawn, to keep repaints small. A press is either a drag
 * (dragging_) or a repeated step (repeatDirection_ with the timer), and cancelPress() ends both.
 */
#include "ui/widgets/slider_widget.h"

#include "shortcuts/key_press.h"
#include "shortcuts/slider_keys.h"

#include "conversion/slider_model.h"
#include "ui/widgets/focus_frame.h"
#include "ui/widgets/handler_runner.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int sideMargin = 4;  // rail ends, inside the focus rectangle
constexpr int thumbHalf = 5;   // thumb 11 px wide, so its point is one pixel
constexpr int thumbTop = 5;
constexpr int thumbShoulder = 14;
constexpr int thumbTip = 20;
constexpr int railTop = 19;
constexpr int railHeight = 5;
constexpr int tickTop = 27;
constexpr int shortTick = 3;
constexpr int longTick = 7;
constexpr int minTickGap = 4;
constexpr int repeatDelayMs = 400;

// Smallest step of 1, 2 or 5 times a power of ten increments that keeps ticks minTickGap apart.
std::optional<std::int64_t> tickStep(std::int64_t range, std::int64_t length,
                                     std::int64_t increment)
{
    // With a range of 1000, a length of 200 and an increment of 1, the steps 1, 2, 5 and 10 are
    // too dense and 20 is taken, as 20 * 200 reaches 4 * 1000. The increment must be positive for
    // the steps to grow; the range test then ends the loop, even for an empty range or a zero
    // length.
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            const std::int64_t step = factor * power * increment;
            if (step >= range)
                return std::nullopt;
            if (step * length >= minTickGap * range)
                return step;
        }
    }
}

// A sunken two-pixel panel (dark and shadow above and left, light and midlight below and right),
// from solid fills: line drawing through the style helpers costs most of a repaint during a drag.
void paintRail(QPainter& p, const QRect& r, const QPalette& pal)
{
    // The lengths are trimmed so that no pixel is filled twice: the top-right and bottom-left
    // corners belong to the light edges. At a height of 5 the middle row keeps the widget's
    // background between the inner edges.
    const int x = r.x();
    const int y = r.y();
    const int w = r.width();
    const int h = r.height();
    p.fillRect(x, y, w - 1, 1, pal.color(QPalette::Dark));
    p.fillRect(x, y + 1, 1, h - 2, pal.color(QPalette::Dark));
    p.fillRect(x, y + h - 1, w, 1, pal.color(QPalette::Light));
    p.fillRect(x + w - 1, y, 1, h - 1, pal.color(QPalette::Light));
    p.fillRect(x + 1, y + 1, w - 3, 1, pal.color(QPalette::Shadow));
    p.fillRect(x + 1, y + 2, 1, h - 4, pal.color(QPalette::Shadow));
    p.fillRect(x + 1, y + h - 2, w - 2, 1, pal.color(QPalette::Midlight));
    p.fillRect(x + w - 2, y + 1, 1, h - 3, pal.color(QPalette::Midlight));
}

}  // namespace

SliderWidget::SliderWidget(SliderModel* model, HandlerRunner* runner, QWidget* parent)
    : QWidget(parent),
      model_(model),
      runner_(runner),
      repeat_(this),
      announcedValue_(model->value())
{
    // Focus comes from Tab or from the mouse rules below, not from every click.
    setFocusPolicy(Qt::TabFocus);
    repeat_.setInterval(repeatDelayMs);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // The pointer or the thumb may have moved since the last tick, so the test comes before
        // the step as well as after it. Once stopped, the timer starts again only with a new
        // press.
        if (!pointerBeyondThumb()) {
            repeat_.stop();
            return;
        }
        stepTowardPointer();
        if (!pointerBeyondThumb())
            repeat_.stop();
    });
}

void SliderWidget::refresh()
{
    // Only a slider whose model changed since it was drawn needs drawing again.
    if (paintedState_ != currentState())
        updateThumb();
}

void SliderWidget::updateThumb()
{
    // While the scale stays as drawn, only the thumb's old and new places change.
    const State now = currentState();
    // paintedThumb_ is null until the first paint, which therefore covers the whole widget.
    const bool sameScale = now.minValue == paintedState_.minValue
                           && now.maxValue == paintedState_.maxValue
                           && now.increment == paintedState_.increment && !paintedThumb_.isNull();
    if (sameScale)
        update(QRegion(paintedThumb_) + thumbRect());
    else
        update();
    announceValue();
}

void SliderWidget::announceValue()
{
    if (model_->value() == announcedValue_)
        return;
    // Stored even when nobody listens, so that a later listener is not told of an old change.
    announcedValue_ = model_->value();
    // Nothing is made for assistive technology unless one listens.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, announcedValue_);
        QAccessible::updateAccessibility(&event);
    }
}

SliderWidget::State SliderWidget::currentState() const
{
    return {model_->minValue(), model_->maxValue(), model_->increment(), model_->value()};
}

QSize SliderWidget::sizeHint() const
{
    return {150, 40};
}

int SliderWidget::trackStart() const
{
    return sideMargin + thumbHalf;
}

int SliderWidget::trackEnd() const
{
    // A width of 150 gives a track from 9 to 140. In a very narrow widget the track shrinks to
    // length 0, never below.
    return std::max(trackStart(), width() - 1 - sideMargin - thumbHalf);
}

int SliderWidget::positionOf(std::int64_t v) const
{
    const std::int64_t min = model_->minValue();
    const std::int64_t max = model_->maxValue();
    const std::int64_t range = max - min;
    const std::int64_t length = trackEnd() - trackStart();
    if (range <= 0)
        return trackStart();
    v = std::clamp(v, min, max);
    // Adding half the divisor rounds to the nearest pixel. For 50 in 0 to 100 on a track of 131,
    // (13100 + 100) / 200 gives 66, so x is 75. The 64-bit operands keep the products from
    // overflowing.
    return trackStart() + static_cast<int>((2 * (v - min) * length + range) / (2 * range));
}

// The inverse of positionOf(), rounded the same way: x 75 on that track gives 50 again. With a
// range wider than the track, neighbouring pixels skip values: in 0 to 1000, offsets 1 and 2 give
// 8 and 15.
std::int32_t SliderWidget::valueAt(int x) const
{
    const std::int64_t min = model_->minValue();
    const std::int64_t max = model_->maxValue();
    const std::int64_t range = max - min;
    const std::int64_t length = trackEnd() - trackStart();
    if (range <= 0 || length <= 0)
        return model_->minValue();
    const std::int64_t offset = std::clamp(x, trackStart(), trackEnd()) - trackStart();
    return static_cast<std::int32_t>(min + (2 * offset * range + length) / (2 * length));
}

int SliderWidget::thumbCentre() const
{
    // With few values, many pixels share one: in 0 to 10 on a track of 131, a thumb dragged to x
    // 29 means 2, whose own place is x 35. The held place keeps the thumb from jumping there, and
    // lapses as soon as the model has another value.
    if (heldPosition_ && model_->value() == heldValue_)
        return *heldPosition_;
    return positionOf(model_->value());
}

QRect SliderWidget::thumbRect() const
{
    const int centre = thumbCentre();
    // Both corners are inclusive, so the rectangle is 11 wide and 16 high.
    return QRect(QPoint(centre - thumbHalf, thumbTop), QPoint(centre + thumbHalf, thumbTip));
}

bool SliderWidget::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // The slider's own keys win over window shortcuts.
        const auto* key = static_cast<QKeyEvent*>(e);
        if (isSliderKey(keyPress(key->key(), key->modifiers()))) {
            // Accepting the override makes Qt deliver the key as an ordinary key press.
            e->accept();
            return true;
        }
    } else if (e->type() == QEvent::WindowBlocked) {
        // A modal box swallows the release, so a press in progress would never end.
        cancelPress();
    }
    return QWidget::event(e);
}

void SliderWidget::keyPressEvent(QKeyEvent* e)
{
    // A key the slider does not claim travels on to the window.
    e->setAccepted(pressOwnKey(keyPress(e->key(), e->modifiers())));
}

bool SliderWidget::pressOwnKey(QKeyCombination press)
{
    bool claimed = false;
    // The result is written through a reference to a local, so the runner must finish the action
    // before run() returns. It stays false if the action fails before assigning it.
    change([&] { claimed = sliderKeyDown(press, *model_); });
    return claimed;
}

void SliderWidget::setValueAsUser(std::int32_t value)
{
    change([this, value] { model_->setValue(value); });
}

void SliderWidget::change(const std::function<void()>& action)
{
    // Released first, so that the thumb goes to the value's own place. The redraw follows even
    // when the value stays the same, as leaving the held place can move the thumb; paintedThumb_
    // still knows the old one.
    heldPosition_.reset();
    runner_->run(action);
    updateThumb();
}

void SliderWidget::mousePressEvent(QMouseEvent* e)
{
    pressAt(e->position().toPoint(), e->button(), false);
}

void SliderWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    pressAt(e->position().toPoint(), e->button(), true);
}

void SliderWidget::pressAt(const QPoint& pos, Qt::MouseButton button, bool secondOfDouble)
{
    // Another button pressed during a drag or a repeat changes nothing.
    if (dragging_ || repeatDirection_ != 0)
        return;
    const QRect thumb = thumbRect();
    if (thumb.contains(pos)) {
        setFocus(Qt::MouseFocusReason);
        if (button == Qt::LeftButton) {
            dragging_ = true;
            // Keeps the grabbed point under the pointer: a thumb centred on 75 and grabbed at 78
            // has offset 3, and moves to 87 when the pointer reaches 90.
            grabOffset_ = pos.x() - thumbCentre();
            heldPosition_ = thumbCentre();
            heldValue_ = model_->value();
            updateThumb();
        }
        return;
    }
    // The second press of a double click can still grab the thumb, but does not step.
    if (button != Qt::LeftButton || secondOfDouble)
        return;
    // Only the horizontal side counts; a press straight above or below the thumb gives 0 and is
    // ignored.
    const int direction = pos.x() > thumb.right() ? 1 : pos.x() < thumb.left() ? -1 : 0;
    if (direction == 0)
        return;
    setFocus(Qt::MouseFocusReason);
    repeatDirection_ = direction;
    pointerX_ = pos.x();
    stepTowardPointer();
    // The direction is tested again because the step runs a handler: if that opens a modal box,
    // WindowBlocked has already cancelled this press, and starting the timer would leave it
    // stepping with no release to come.
    if (repeatDirection_ != 0 && pointerBeyondThumb())
        repeat_.start();
}

void SliderWidget::stepTowardPointer()
{
    if (repeatDirection_ > 0)
        change([this] { model_->stepForward(); });
    else if (repeatDirection_ < 0)
        change([this] { model_->stepBackward(); });
}

bool SliderWidget::pointerBeyondThumb() const
{
    const QRect thumb = thumbRect();
    // Looks only in the direction of the press, so a step that passes the pointer ends the repeat
    // instead of turning back. Without a direction the answer is false.
    return repeatDirection_ > 0 ? pointerX_ > thumb.right()
                                : repeatDirection_ < 0 && pointerX_ < thumb.left();
}

void SliderWidget::mouseMoveEvent(QMouseEvent* e)
{
    // Recorded outside a drag too, as the repeat timer compares it with the thumb.
    pointerX_ = e->position().toPoint().x();
    if (!dragging_)
        return;
    if (!(e->buttons() & Qt::LeftButton)) {
        dragging_ = false;  // the release went elsewhere
        updateThumb();
        return;
    }
    const int centre = std::clamp(pointerX_ - grabOffset_, trackStart(), trackEnd());
    const std::int32_t value = valueAt(centre);
    // Held before the model changes, so that any repaint the runner causes already finds the thumb
    // under the pointer. change() would not do here, as it drops the held place. If the model
    // settles on another value, the thumb goes to that value instead.
    heldPosition_ = centre;
    heldValue_ = value;
    if (value != model_->value())
        runner_->run([this, value] { model_->setValue(value); });
    updateThumb();
}

void SliderWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        cancelPress();
}

void SliderWidget::cancelPress()
{
    // Does no harm when no press is in progress. The held place is left alone, so a dropped thumb
    // stays where the pointer left it.
    repeat_.stop();
    repeatDirection_ = 0;
    if (dragging_) {
        dragging_ = false;
        updateThumb();
    }
}

void SliderWidget::resizeEvent(QResizeEvent* e)
{
    // The held pixel was measured on the old width.
    heldPosition_.reset();
    QWidget::resizeEvent(e);
}

void SliderWidget::hideEvent(QHideEvent* e)
{
    // Keeps the timer from stepping a slider that is no longer shown.
    cancelPress();
    QWidget::hideEvent(e);
}

void SliderWidget::paintEvent(QPaintEvent* e)
{
    // Recorded at the paint itself, since refresh() and updateThumb() compare the model with what
    // is on the screen.
    paintedState_ = currentState();
    paintedThumb_ = thumbRect();
    QPainter p(this);
    const QRect rail(sideMargin, railTop, width() - 2 * sideMargin, railHeight);
    paintRail(p, rail, palette());
    // The ticks lie below the thumb: a repaint of the moving thumb leaves them alone.
    if (e->rect().bottom() >= tickTop)
        paintTicks(p);
    // Comes after the rail, because the thumb's tip covers the rail's top two rows.
    paintThumb(p);
    if (hasFocus())
        paintFocusFrame(p, *this);
}

void SliderWidget::paintTicks(QPainter& p) const
{
    // One-pixel columns, filled rather than stroked for the same reason as the rail.
    const QColor ink = palette().color(QPalette::WindowText);
    const int first = positionOf(model_->minValue());
    const int last = positionOf(model_->maxValue());
    p.fillRect(first, tickTop, 1, longTick, ink);
    p.fillRect(last, tickTop, 1, longTick, ink);

    const std::int64_t min = model_->minValue();
    const std::int64_t max = model_->maxValue();
    const auto step =
        tickStep(max - min, trackEnd() - trackStart(), std::max(model_->increment(), 1));
    if (max <= min || !step)
        return;
    // The 64-bit counter can step past the largest 32-bit value without overflowing.
    for (std::int64_t v = min + *step; v < max; v += *step) {
        const int x = positionOf(v);
        // The last short tick may fall too near the long one at the end: for a range of 1010 on a
        // track of 200 the step is 50, and the tick for 1000 would stand 2 pixels from the end.
        if (last - x < minTickGap)
            break;
        p.fillRect(x, tickTop, 1, shortTick, ink);
    }
}

void SliderWidget::paintThumb(QPainter& p) const
{
    const int centre = thumbCentre();
    const int left = centre - thumbHalf;
    const int right = centre + thumbHalf;
    const QPoint outline[] = {{left, thumbTop},
                              {right, thumbTop},
                              {right, thumbShoulder},
                              {centre, thumbTip},
                              {left, thumbShoulder}};
    const QPalette& pal = palette();
    // The fill has no outline of its own; the edges are drawn one by one below, in different
    // colours.
    p.setPen(Qt::NoPen);
    p.setBrush(pal.color(dragging_ ? QPalette::Midlight : QPalette::Button));
    p.drawPolygon(outline, 5);

    // Raised: light top-left, dark bottom-right; pressed swaps them.
    const QColor lit = pal.color(dragging_ ? QPalette::Shadow : QPalette::Light);
    const QColor shaded = pal.color(dragging_ ? QPalette::Light : QPalette::Shadow);
    const QColor inner = pal.color(dragging_ ? QPalette::Mid : QPalette::Dark);
    p.setPen(lit);
    p.drawLine(left, thumbTop, right - 1, thumbTop);
    p.drawLine(left, thumbTop, left, thumbShoulder);
    p.drawLine(left, thumbShoulder, centre, thumbTip);
    // Drawn after the lit side, so the shared tip takes the shaded colour.
    p.setPen(shaded);
    p.drawLine(right, thumbTop, right, thumbShoulder);
    p.drawLine(right, thumbShoulder, centre, thumbTip);
    p.setPen(inner);
    p.drawLine(right - 1, thumbTop + 1, right - 1, thumbShoulder);
    p.drawLine(right - 1, thumbShoulder, centre, thumbTip - 1);
}
