#pragma once
#include <QObject>

// The program-wide tooltip switch: while off, no tooltip of any window of the program shows.
class TooltipSwitch : public QObject {
    Q_OBJECT
public:
    explicit TooltipSwitch(QObject* parent = nullptr);
    void setEnabled(bool enabled) { enabled_ = enabled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enabled_ = true;
};
