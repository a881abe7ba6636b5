#include "conversion/amount_conversion.h"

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
    if (!std::isfinite(converted))
        throw ProgramError(texts::floatOverflow);
    return converted;
}
