#pragma once
#include <QImage>
#include <QPixmap>
#include <QWidget>

// The widget drawn afresh in full, in a format that compares pixel by pixel with a screen grab.
inline QImage drawnAfresh(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
