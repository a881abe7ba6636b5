#pragma once

class QWidget;

// The box the user must answer before the program goes on (the rate message, an error box, the
// help window): the innermost one when one opened over another; nullptr when none is open.
QWidget* openBox();

// Brings `box` to the front, unminimised, and gives it the keyboard.
void bringForward(QWidget& box);
