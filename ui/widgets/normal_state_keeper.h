#pragma once
#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;
class QWidget;
class QWindow;

// Keeps a fixed-size window that may be neither minimised nor maximised in its normal state under
// Qt's Wayland platform. A compositor that draws no frames leaves the title bar to Qt, whose own
// offers both buttons whatever the window's flags say and asks the compositor straight away: the
// window answers by going back to its normal state. Unmaximising is a request like any other; a
// minimised window can only come back by being mapped anew, which `mapAnew` does.
class NormalStateKeeper : public QObject {
public:
    explicit NormalStateKeeper(QWidget& window, std::function<void()> mapAnew);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWindow* handle);
    void answerStateChange(Qt::WindowState state);

    QWidget& window_;
    std::function<void()> mapAnew_;
    QPointer<QWindow> followed_;
};
