#pragma once

class QPainter;
class QWidget;

// The focus rectangle of the program's own controls, two pixels inside their edge, shown whenever
// they have the focus.
void paintFocusFrame(QPainter& painter, const QWidget& control);
