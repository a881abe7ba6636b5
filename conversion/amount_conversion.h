#pragma once
#include <optional>

// Whether a rate read from its text can convert: it was read and is above zero.
bool usableRate(const std::optional<long double>& rate);

// The amount in the other currency: francs (currency 0) are divided by the rate into euros, euros
// (currency 1) multiplied by it into francs. Raises ProgramError when the result leaves the range.
long double convertedAmount(long double amount, int currency, long double rate);
