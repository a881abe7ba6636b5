// Arbitrary text into the number reader, every finite result through the formatter at every mask,
// checked against a plain string-arithmetic rendering of the same rules and read back.
#include "conversion/amount_format.h"
#include "conversion/number_reading.h"

#include <QString>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Adds one to a string of decimal digits; returns true when it grew by a leading "1".
bool increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

std::string referenceGeneral(bool negative, std::string digits, int exponent)
{
    const bool up = digits[15] >= '5';
    digits.resize(15);
    if (up && increment(digits)) {
        digits.pop_back();
        ++exponent;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out = negative ? "-" : "";
    out += digits[0];
    if (digits.size() > 1)
        out += "." + digits.substr(1);
    return out + "E" + std::to_string(exponent);
}

// The formatting rules with "." and ",", from the 18 digits that to_chars gives.
std::string reference(long double value, std::size_t decimals)
{
    const bool negative = std::signbit(value);
    std::string digits(18, '0');
    int exponent = 0;
    if (value != 0) {
        char text[64];
        const auto end = std::to_chars(text, text + sizeof text, std::fabs(value),
                                       std::chars_format::scientific, 17)
                             .ptr;
        digits = std::string(1, text[0]) + std::string(text + 2, text + 19);
        exponent = std::atoi(std::string(text + 20, end).c_str());
    }
    if (exponent >= 18)
        return referenceGeneral(negative, digits, exponent);
    std::string integer = "0";
    std::string fraction;
    if (exponent >= 0) {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        integer = digits.substr(0, point);
        fraction = digits.substr(point);
    } else {
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (fraction.size() < decimals + 1)
        fraction.resize(decimals + 1, '0');
    const bool up = fraction[decimals] >= '5';
    std::string all = integer + fraction.substr(0, decimals);
    if (up)
        increment(all);
    integer = all.substr(0, all.size() - decimals);
    if (integer.size() > 18)
        return referenceGeneral(negative, digits, exponent);
    std::string out = negative && all.find_first_not_of('0') != std::string::npos ? "-" : "";
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0)
            out += ',';
        out += integer[i];
    }
    if (decimals > 0)
        out += "." + all.substr(all.size() - decimals);
    return out;
}

// The same number read by the C library under the "C" locale, when it takes the whole text.
std::optional<long double> readByTheCLibrary(const QString& text, QChar separator)
{
    std::string ascii;
    for (QChar c : text) {
        if (c == separator)
            ascii += '.';
        else if (c.unicode() > 0x7F)
            return std::nullopt;
        else if (c != u' ')
            ascii += char(c.unicode());
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    char* end = nullptr;
    const long double value = strtold_l(ascii.c_str(), &end, cLocale);
    if (ascii.empty() || end != ascii.c_str() + ascii.size() || std::isinf(value))
        return std::nullopt;
    return value;
}

void formatEverywhere(long double value)
{
    const Separators english{u'.', u','};
    const Separators plain{u'.', QChar()};
    for (int decimals = 0; decimals <= 18; ++decimals) {
        const QString shown = formatAmount(value, decimals, english);
        check(shown.toStdString() == reference(value, static_cast<std::size_t>(decimals)));
        // Without grouping, whatever is shown reads back, close to the value.
        const auto back = readNumber(formatAmount(value, decimals, plain), u'.');
        check(back.has_value());
        const long double error = std::fabs(*back - value);
        check(error <= std::pow(10.0L, -decimals) + std::fabs(value) * 1e-14L);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // First byte: how to decode the rest; second: which decimal separator.
    const std::uint8_t mode = data[0];
    const char16_t separators[] = {u',', u'.', u'\u202F', u' ', u'E', u'0', u'-'};
    const char16_t separator = separators[data[1] % (sizeof separators / sizeof *separators)];
    data += 2;
    size -= 2;
    const QString text =
        mode & 1 ? QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size))
                 : QString(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));

    if (const auto value = readNumber(text, QChar(separator))) {
        check(std::isfinite(*value));
        // Separators that are also digits, signs, exponent letters or spaces read differently.
        const bool ordinarySeparator =
            separator == u',' || separator == u'.' || separator == u'\u202F';
        if (const auto expected =
                ordinarySeparator ? readByTheCLibrary(text, QChar(separator)) : std::nullopt)
            check(*value == *expected);
        formatEverywhere(*value);
    }
    if (const auto integer = readInteger(text))
        formatEverywhere(*integer);
    // Any finite extended value, built from a significand and an exponent taken from the bytes.
    if (size >= 10) {
        std::uint64_t significand;
        std::uint16_t exponent;
        std::memcpy(&significand, data, sizeof significand);
        std::memcpy(&exponent, data + 8, sizeof exponent);
        const long double value =
            std::ldexp(static_cast<long double>(significand), int(exponent % 32830) - 16445);
        if (std::isfinite(value))
            formatEverywhere(exponent & 0x8000 ? -value : value);
    }
    return 0;
}
