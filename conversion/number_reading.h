#pragma once
#include "conversion/extended_precision.h"

#include <QChar>
#include <QStringView>

#include <cstdint>
#include <optional>

// Reads a decimal number: spaces, an optional sign, digits with at most one decimal separator,
// an optional exponent whose digits stop being taken at 500, trailing spaces and nothing else.
// The result is the correctly rounded extended value; nullopt when the text is not such a number
// or its value overflows the extended range. Independent of the C locale.
std::optional<long double> readNumber(QStringView text, QChar decimalSeparator);

// Reads a signed 32-bit integer: leading spaces, then an optional sign and decimal digits,
// or "$" and hexadecimal digits; nothing after them. nullopt when it does not parse or fit.
std::optional<std::int32_t> readInteger(QStringView text);
