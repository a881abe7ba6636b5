#pragma once
#include "conversion/separators.h"

// The decimal and thousands separators of the user's regional settings, read at this moment: the
// C library's for the locale of LC_NUMERIC (through LC_ALL, LC_NUMERIC, LANG), as printf, awk and
// `locale decimal_point` have them, whatever the process locale is. A locale the system does not
// have is the C library's C locale, as for every other program: "." and no grouping.
Separators regionalSeparators();
