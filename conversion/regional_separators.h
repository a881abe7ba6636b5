#pragma once
#include "conversion/separators.h"

// The decimal and thousands separators of the user's regional settings, read at this moment.
Separators regionalSeparators();
