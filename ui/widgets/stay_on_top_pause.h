#pragma once
#include <QPointer>
#include <QWidget>

// While it lives, `window` stops staying above other windows, so that a modal window of the
// program can show above it; its stay-on-top style comes back when it ends.
class StayOnTopPause {
public:
    explicit StayOnTopPause(QWidget* window);
    ~StayOnTopPause();
    StayOnTopPause(const StayOnTopPause&) = delete;
    StayOnTopPause& operator=(const StayOnTopPause&) = delete;

private:
    QPointer<QWidget> window_;
    bool wasOnTop_ = false;
};
