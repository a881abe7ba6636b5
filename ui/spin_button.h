#pragma once
#include <QTimer>
#include <QWidget>

// An up arrow above a down arrow. A click (left press on an arrow, release over it) reports at the
// release; holding an arrow also reports 400 ms after the press, then every 100 ms while the
// pointer stays on it.
class SpinButton : public QWidget {
    Q_OBJECT

public:
    explicit SpinButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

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
    enum class Arrow { None, Up, Down };

    Arrow arrowAt(const QPoint& pos) const;
    QRect arrowRect(Arrow arrow) const;
    void report(Arrow arrow);
    void cancelPress();
    void paintArrow(QPainter& p, Arrow arrow) const;

    QTimer repeat_;
    Arrow pressed_ = Arrow::None;
    bool pointerOnPressed_ = false;
};
