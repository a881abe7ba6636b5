#pragma once
#include <QObject>

// Turns SIGTERM, SIGHUP and SIGINT (how a session or a service manager ends a program), and the
// session manager's order to end at log-off (a quit request of the application), into a Qt signal
// on the event thread, so the program can save and end cleanly.
// Qt handles no Unix signal itself: this is the socket pair its documentation gives for it.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    // Also sent for the program's own quit request: the receiver ignores it when already ending.
    void terminationRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
