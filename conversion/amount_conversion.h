#pragma once
#include "conversion/separators.h"

#include <QString>

#include <optional>

// Whether a rate read from its text can convert: it was read and is above zero.
bool usableRate(const std::optional<long double>& rate);

// The amount in the other currency: francs (currency 0) are divided by the rate into euros, euros
// (currency 1) multiplied by it into francs. Raises ProgramError when the result leaves the range.
long double convertedAmount(long double amount, int currency, long double rate);

// The two captions of one conversion, as the window shows them and --convert prints them: the
// amount in its own currency (0 francs, 1 euros), then its conversion at `rate`, both with
// `decimals` decimals. Raises ProgramError when the result leaves the range, after `fromCaption`
// has been written and with `toCaption` left as it was.
void writeConversion(long double amount, int currency, long double rate, int decimals,
                     const Separators& separators, QString& fromCaption, QString& toCaption);
