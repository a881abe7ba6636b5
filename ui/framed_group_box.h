#pragma once
#include <QGroupBox>

// A group box whose frame is drawn by hand: the style would read its frame from a picture file,
// and the first picture read at start-up loads every image-format plugin the system has.
class FramedGroupBox : public QGroupBox {
public:
    explicit FramedGroupBox(const QString& title, QWidget* parent = nullptr) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};
