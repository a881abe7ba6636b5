#pragma once
#include "conversion/extended_precision.h"
#include "conversion/separators.h"

#include <QString>
#include <QStringView>

// Not QLocale (doubles only), nor std::to_chars for every amount: on a long double it takes three
// times as long as this whole format, so it serves only values outside the amounts' range.

// Number of decimals a mask such as "0.00" asks for: the zeros after its first ".", at most 18.
int maskDecimals(QStringView mask);

// Formats a value with the pattern "#,##" followed by a mask of `decimals` decimals: 18
// significant digits rounded to nearest, then half away from zero at `decimals` decimals, groups of
// three digits; values from 10^18 up in general notation with 15 significant digits (1E18, 1,5E20).
QString formatAmount(long double value, int decimals, const Separators& separators);
