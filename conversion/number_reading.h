#pragma once
#include "conversion/extended_precision.h"

#include <QChar>
#include <QStringView>

#include <cstdint>
#include <optional>

// Not QLocale (doubles only) or from_chars (no blanks, no "+", "." only): the text is parsed here.

// Reads a decimal number: spaces, an optional sign, digits with at most one decimal separator,
// an optional exponent whose digits stop being taken at 500, trailing spaces and nothing else.
// The result is the correctly rounded extended value; nullopt when the text is not such a number
// or its value overflows the extended range. Independent of the C locale.
std::optional<long double> readNumber(QStringView text, QChar decimalSeparator);

// Reads a signed 32-bit integer: leading spaces, then an optional sign and decimal digits,
// or "$" and hexadecimal digits; nothing after them. nullopt when it does not parse or fit.
std::optional<std::int32_t> readInteger(QStringView text);

// The decimal separator a number text was written with when it does not read with the current one
// (a rate saved under another locale: "6,55957" read where the separator is "."): the point, the
// comma or the Arabic decimal separator, when the text reads as a number with it. nullopt when the
// text reads with `decimalSeparator`, reads with none of them, or could as well be a whole number
// grouped by thousands ("1,000", "2.500"), where taking the sign for a decimal one would give a
// thousand times less.
std::optional<QChar> otherDecimalSeparator(QStringView text, QChar decimalSeparator);
