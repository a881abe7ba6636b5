#pragma once
#include <QObject>

// Turns SIGTERM, SIGHUP and SIGINT (how a session or a service manager ends a program) into a Qt
// signal on the event thread, so the program can save and end cleanly.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();
};
