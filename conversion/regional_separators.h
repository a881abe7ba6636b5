#pragma once
#include "conversion/separators.h"

#include <optional>

// The decimal and thousands separators of the user's regional settings, read at this moment.
Separators regionalSeparators();

// Makes regionalSeparators() give these instead of the regional settings (nothing goes back to
// them), so the window can be driven with any pair of separators.
void overrideRegionalSeparators(std::optional<Separators> separators);
