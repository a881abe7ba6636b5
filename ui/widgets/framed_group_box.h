#pragma once
#include <QGroupBox>

// A group box that the style draws, except for the frame under Fusion: Fusion reads that frame
// from a picture file, and the first picture read at start-up loads every image-format plugin the
// system has, so the same frame is drawn here from the palette instead.
class FramedGroupBox : public QGroupBox {
public:
    explicit FramedGroupBox(const QString& title, QWidget* parent = nullptr)
        : QGroupBox(title, parent)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override;
};
