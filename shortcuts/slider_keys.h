#pragma once
#include "conversion/slider_model.h"

#include <QtCore/qnamespace.h>

// A focused slider's own keys, which it gets once the window's shortcuts have passed the press on,
// and acts on only with no modifier held: Right and Left step by the increment, Home and End go to
// the bounds, all through the value setter. Returns true when the slider claims the press: the
// four arrows whatever the modifiers, and Home or End when it acted on them.
bool sliderKeyDown(QKeyCombination press, SliderModel& slider);

// The keys a focused slider takes before any shortcut of its window when no modifier is held: the
// four arrows, Home and End.
bool isSliderKey(Qt::Key key);
