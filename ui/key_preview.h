#pragma once
#include <QObject>

class MainWindow;

// Lets the main window see every key press meant for it before the focused control does,
// whatever control has the focus (or none), Alt combinations included.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    explicit KeyPreview(MainWindow& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow& form_;
};
