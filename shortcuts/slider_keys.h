#pragma once
#include "conversion/slider_model.h"
#include "shortcuts/key_event.h"

// A focused slider's own keys, handled after formKeyDown and only with no modifier held: Right
// and Left step by the increment, Home and End go to the bounds, all through the value setter.
// Returns true when the slider claims the key: the four arrows with any set (so they never move
// the focus away from it), and Home or End when it acted on them.
bool sliderKeyDown(const KeyPress& press, SliderModel& slider);

// The keys a focused slider keeps from the window's shortcuts when no modifier is held: the four
// arrows, Home and End.
bool isSliderKey(int virtualKey);
