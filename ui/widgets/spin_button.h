#pragma once
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

// An up arrow above a down arrow. A click (left press on an arrow, release over it) reports at the
// release; holding an arrow also reports 400 ms after the press, then every 100 ms while the
// pointer stays on it.
// Not QSpinBox: its arrows share its field's tab stop and step a number it holds, where these are a
// tab stop of their own and each click runs the model's handler on the decimals field's text.
class SpinButton : public QWidget {
    Q_OBJECT

public:
    enum class Arrow : std::uint8_t { None, Up, Down };

    explicit SpinButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // A click on an arrow as the Up and Down keys make it (also assistive technology's actions).
    void click(Arrow arrow);

    // The field that shows the number the arrows change, between minimum and maximum: assistive
    // technology reads it as the spin button's value and is told when it changes.
    void setValueField(QLineEdit* field, int minimum, int maximum);
    QLineEdit* valueField() const { return valueField_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

signals:
    void upClicked();
    void downClicked();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    Arrow arrowAt(const QPoint& pos) const;
    QRect arrowRect(Arrow arrow) const;
    void cancelPress();
    void paintArrow(QPainter& p, Arrow arrow) const;

    QTimer repeat_;
    Arrow pressed_ = Arrow::None;
    bool pointerOnPressed_ = false;

    QPointer<QLineEdit> valueField_;
    int minimum_ = 0;
    int maximum_ = 0;
};
