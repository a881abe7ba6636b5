#pragma once
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class HandlerRunner;
class SliderModel;

// The horizontal slider of the main window: draws a SliderModel and turns keys and mouse into
// changes of it, each run through the window's handler runner so a failing recompute is reported.
// Not QSlider: it holds a value of its own, steps by adding, pages on rail clicks and page keys.
class SliderWidget : public QWidget {
    Q_OBJECT

public:
    SliderWidget(SliderModel* model, HandlerRunner* runner, QWidget* parent = nullptr);

    // Redraws from the model after the program changed it.
    void refresh();

    QSize sizeHint() const override;

    const SliderModel& model() const { return *model_; }
    // The slider's own keys, from the keyboard or from assistive technology's increase and
    // decrease: true when the slider claims the key.
    bool pressOwnKey(QKeyCombination press);
    // Sets the value as a drag to it does (assistive technology's value entry).
    void setValueAsUser(std::int32_t value);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    struct State {
        std::int32_t minValue, maxValue, increment, value;
        friend bool operator==(const State&, const State&) = default;
    };
    State currentState() const;

    // Thumb centre on the x axis, and the thumb's outline (the part that starts a drag).
    int thumbCentre() const;
    QRect thumbRect() const;
    // Leftmost and rightmost thumb centres.
    int trackStart() const;
    int trackEnd() const;
    // The value a thumb centred at x stands for, rounded to nearest and kept within the range.
    std::int32_t valueAt(int x) const;
    // Where the thumb stands for value v (v outside the range sits at the nearest end).
    int positionOf(std::int64_t v) const;

    // Schedules the drawing of what a change of value, drag or press state altered.
    void updateThumb();
    // Tells assistive technology of a value it has not been told yet.
    void announceValue();

    void pressAt(const QPoint& pos, Qt::MouseButton button, bool secondOfDouble);
    void change(const std::function<void()>& action);
    void stepTowardPointer();
    bool pointerBeyondThumb() const;
    void cancelPress();
    void paintTicks(QPainter& p) const;
    void paintThumb(QPainter& p) const;

    SliderModel* model_;
    HandlerRunner* runner_;
    State paintedState_{};  // what the last paint showed
    QRect paintedThumb_;    // where the last paint drew the thumb

    QTimer repeat_;
    int repeatDirection_ = 0;  // +1 toward Max, −1 toward Min, 0 when no rail press is held
    int pointerX_ = 0;

    bool dragging_ = false;
    int grabOffset_ = 0;
    // A dragged thumb stays at its pixel, not at the position of its rounded value, until the value
    // changes.
    std::optional<int> heldPosition_;
    std::int32_t heldValue_ = 0;

    std::int32_t announcedValue_;
};
