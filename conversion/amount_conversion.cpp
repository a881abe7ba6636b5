/*
 * Reads a rate and applies it to an amount.
 */
#include "conversion/amount_conversion.h"

#include "conversion/number_reading.h"

#include <cmath>

std::optional<long double> readRate(QStringView text, QChar decimalSeparator)
{
    const std::optional<long double> rate = readNumber(text, decimalSeparator);
    if (rate && *rate > 0)
        return rate;
    return std::nullopt;
}

std::optional<long double> convertedAmount(long double amount, Currency currency, long double rate)
{
    const long double converted = currency == Currency::Francs ? amount / rate : amount * rate;
    // Dividing by a zero rate gives infinity, or NaN for 0 / 0, so both end as nothing, like an
    // overflow.
    if (!std::isfinite(converted))
        return std::nullopt;
    return converted;
}
