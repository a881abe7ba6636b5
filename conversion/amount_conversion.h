#pragma once
#include "conversion/currency.h"

#include <QChar>
#include <QStringView>

#include <optional>

// The rate a text gives, francs for one euro, when it can convert: the text reads as a number with
// `decimalSeparator`, and the number is above zero.
std::optional<long double> readRate(QStringView text, QChar decimalSeparator);

// The amount in the other currency: francs are divided by the rate into euros, euros multiplied by
// it into francs. Nothing when the result leaves the extended range.
std::optional<long double> convertedAmount(long double amount, Currency currency, long double rate);
