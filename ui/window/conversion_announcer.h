#pragma once
#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

// Tells a screen reader the conversion after each change the user makes, after the focused
// control's own new value: as an announcement of the focused control where the toolkit has them;
// before that, as a new description of the control ("6,25 euros") followed at once by its own
// again, so that nothing reads the amount later out of date and a control that just took the focus
// does not say it twice. Only a change is told: a key that changes nothing says nothing more. A
// burst of changes (a held key) is told at its first step and then once per pause, never step by
// step, so that no backlog of speech builds up.
class ConversionAnnouncer : public QObject {
public:
    explicit ConversionAnnouncer(QWidget& window);

    // The window after a handler ran: `state` is everything the user may change, `spoken` the
    // conversion as it is said. Only called while assistive technology listens.
    void update(const QString& state, const QString& spoken);
    // A message box is about to open in the middle of a change: the focused control's new value is
    // what is told of the change, not the conversion the box interrupts.
    void beforeMessage();
    // The box is closed: the conversion that follows is said once the window has the focus again.
    void afterMessage();

private:
    void announce();

    QWidget& window_;
    QTimer pause_;
    QString state_;
    QString spoken_;
    QString stepValue_;  // said instead of the conversion, once
    bool pending_ = false;
    bool awaitingFocus_ = false;
};
