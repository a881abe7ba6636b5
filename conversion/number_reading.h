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
// (a rate saved under another locale: "6,55957" read where the separator is "."): its one
// character besides digits, signs, spaces and the exponent's "E", when the text reads as a number
// with it. nullopt when the text reads with `decimalSeparator` or with no such character.
std::optional<QChar> otherDecimalSeparator(QStringView text, QChar decimalSeparator);
