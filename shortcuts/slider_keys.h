#pragma once
#include "conversion/slider_model.h"

#include <QtCore/qnamespace.h>

// A focused slider's own keys: Right and Left step by the increment, Home and End go to the bounds,
// all through the value setter, and Up and Down are claimed without acting so that no arrow moves
// the focus away. Only with no modifier held: a key pressed with one is the window's to decide.

// Whether the slider takes `press` before any shortcut of its window.
bool isSliderKey(QKeyCombination press);

// Acts on `press` when it is one of the slider's own keys; returns whether the slider claims it.
bool sliderKeyDown(QKeyCombination press, SliderModel& slider);
