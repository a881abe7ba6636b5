/*
 * Converts an amount between the two currencies and writes both captions through formatAmount.
 * usableRate is the check to make first, since convertedAmount does not test the rate itself.
 */
#include "conversion/amount_conversion.h"

#include "conversion/amount_format.h"
#include "conversion/conversion_texts.h"
#include "conversion/program_error.h"

#include <cmath>

bool usableRate(const std::optional<long double>& rate)
{
    return rate && *rate > 0;
}

long double convertedAmount(long double amount, int currency, long double rate)
{
    const long double converted = currency == 0 ? amount / rate : amount * rate;
    // Francs over a zero rate end here too: the division gives infinity or, for 0 / 0, NaN.
    if (!std::isfinite(converted))
        throw ProgramError(texts::floatOverflow);
    return converted;
}

void writeConversion(long double amount, int currency, long double rate, int decimals,
                     const Separators& separators, QString& fromCaption, QString& toCaption)
{
    fromCaption = formatAmount(amount, decimals, separators);
    toCaption = formatAmount(convertedAmount(amount, currency, rate), decimals, separators);
}
