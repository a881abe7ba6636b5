#pragma once
#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// Lets a window see every key press meant for it before the focused control does, whatever
// control has the focus (or none), modified keys included; a press the toolkit takes as a shortcut
// (a caption's Alt+letter) never comes as a key press at all. The handler returns true to keep the
// key from the control.
// Not QShortcut: on X11 a focused line edit keeps Ctrl+E and Ctrl+D from it, and the coarse steps
// and lone letters depend on which control has the focus.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    KeyPreview(QWidget& window, std::function<bool(const QKeyEvent&)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<bool(const QKeyEvent&)> handler_;
};
