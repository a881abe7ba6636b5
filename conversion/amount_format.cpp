#include "conversion/amount_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr int significantDigits = 18;
constexpr int generalDigits = 15;
constexpr int maxDecimals = 18;

// |value| = 0.d1d2…d18 × 10^(exponent + 1), the digits as ASCII.
struct Decimal {
    std::array<char, significantDigits> digits;
    int exponent;
};

// Adds one at the last of the first `count` digits; returns true when the carry ran off the front.
bool roundUp(char* digits, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits[0] = '1';
    return true;
}

// Exact digits by integer arithmetic for |value| from 2^-61 up to 2^64, the range of amounts:
// the significand and the bits of the fraction fit in 128 bits. Ties go to even, as to_chars does.
bool exactDigits(long double magnitude, Decimal& out)
{
    int binaryExponent;
    const long double fraction = std::frexp(magnitude, &binaryExponent);
    const int shift = 64 - binaryExponent;  // bits after the binary point
    if (shift < 0 || shift > 124)
        return false;
    __extension__ using Unsigned128 = unsigned __int128;  // a GNU extension, used on purpose
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const Unsigned128 mask = (Unsigned128{1} << shift) - 1;
    const std::uint64_t integer = shift >= 64 ? 0 : significand >> shift;
    Unsigned128 rest = Unsigned128{significand} & mask;

    char digits[40];
    int count = 0;
    if (integer > 0) {
        count = int(std::to_chars(digits, digits + 20, integer).ptr - digits);
        out.exponent = count - 1;
    } else {
        out.exponent = -1;
        while (((rest * 10) >> shift) == 0) {
            rest *= 10;
            --out.exponent;
        }
    }
    while (count <= significantDigits) {
        rest *= 10;
        digits[count++] = char('0' + int(rest >> shift));
        rest &= mask;
    }
    bool sticky = rest != 0;
    for (int i = significantDigits + 1; i < count; ++i)
        sticky = sticky || digits[i] != '0';
    const char first = digits[significantDigits];
    const bool odd = (digits[significantDigits - 1] - '0') % 2 == 1;
    if (first > '5' || (first == '5' && (sticky || odd))) {
        if (roundUp(digits, significantDigits))
            ++out.exponent;
    }
    std::copy(digits, digits + significantDigits, out.digits.begin());
    return true;
}

Decimal toDecimal(long double magnitude)
{
    Decimal d;
    if (magnitude == 0) {
        d.digits.fill('0');
        d.exponent = 0;
        return d;
    }
    if (exactDigits(magnitude, d))
        return d;
    // "d.ddddddddddddddddde±x": 18 digits rounded to nearest, whatever the magnitude.
    char text[48];
    const auto end = std::to_chars(text, text + sizeof text, magnitude,
                                   std::chars_format::scientific, significantDigits - 1)
                         .ptr;
    d.digits[0] = text[0];
    std::copy(text + 2, text + 1 + significantDigits, d.digits.begin() + 1);
    const char* exponent = text + 2 + significantDigits;  // the sign after 'e'
    std::from_chars(exponent + 1, end, d.exponent);
    if (*exponent == '-')
        d.exponent = -d.exponent;
    return d;
}

class Writer {
public:
    void put(char16_t c) { text_[static_cast<std::size_t>(size_++)] = c; }
    void put(QChar c) { put(c.unicode()); }
    void putAscii(const char* first, const char* last)
    {
        while (first != last)
            put(char16_t(*first++));
    }
    QString result() const { return QString(reinterpret_cast<const QChar*>(text_.data()), size_); }

private:
    std::array<char16_t, 80> text_;
    qsizetype size_ = 0;
};

// General notation: 15 significant digits, a first dropped digit of 5 or more rounding up, trailing
// zeros dropped, then "E" and the exponent.
QString formatGeneral(bool negative, Decimal d, const Separators& separators)
{
    if (d.digits[generalDigits] >= '5' && roundUp(d.digits.data(), generalDigits))
        ++d.exponent;
    int count = generalDigits;
    while (count > 1 && d.digits[static_cast<std::size_t>(count - 1)] == '0')
        --count;
    Writer out;
    if (negative)
        out.put(u'-');
    out.put(char16_t(d.digits[0]));
    if (count > 1) {
        out.put(separators.decimal);
        out.putAscii(d.digits.data() + 1, d.digits.data() + count);
    }
    out.put(u'E');
    char exponent[8];
    out.putAscii(exponent, std::to_chars(exponent, exponent + sizeof exponent, d.exponent).ptr);
    return out.result();
}

}  // namespace

int maskDecimals(QStringView mask)
{
    const qsizetype point = mask.indexOf(u'.');
    if (point < 0)
        return 0;
    const auto zeros = mask.sliced(point + 1).count(u'0');
    return zeros > maxDecimals ? maxDecimals : int(zeros);
}

QString formatAmount(long double value, int decimals, const Separators& separators)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    decimals = decimals < 0 ? 0 : (decimals > maxDecimals ? maxDecimals : decimals);
    const bool negative = std::signbit(value);
    const Decimal d = toDecimal(std::fabs(value));
    if (d.exponent >= significantDigits)
        return formatGeneral(negative, d, separators);

    // Fixed digits from the integer part down to the last decimal, rounded half away from zero.
    int integerDigits = d.exponent >= 0 ? d.exponent + 1 : 1;
    std::array<char, 1 + significantDigits + maxDecimals> fixed;
    char* digits = fixed.data() + 1;  // room for a carry off the front
    const int count = integerDigits + decimals;
    for (int k = 0; k < count; ++k) {
        const int index = d.exponent - (integerDigits - 1 - k);
        digits[k] = index >= 0 && index < significantDigits
                        ? d.digits[static_cast<std::size_t>(index)]
                        : '0';
    }
    const int dropped = d.exponent + decimals + 1;
    if (dropped >= 0 && dropped < significantDigits
        && d.digits[static_cast<std::size_t>(dropped)] >= '5' && roundUp(digits, count)) {
        --digits;
        digits[0] = '1';
        digits[1] = '0';
        ++integerDigits;
    }
    if (integerDigits > significantDigits)
        return formatGeneral(negative, d, separators);

    Writer out;
    // A negative value that shows as zero takes no sign.
    bool zero = true;
    for (int k = 0; k < integerDigits + decimals; ++k)
        zero = zero && digits[k] == '0';
    if (negative && !zero)
        out.put(u'-');
    for (int k = 0; k < integerDigits; ++k) {
        if (k > 0 && (integerDigits - k) % 3 == 0 && !separators.thousands.isNull())
            out.put(separators.thousands);
        out.put(char16_t(digits[k]));
    }
    if (decimals > 0) {
        out.put(separators.decimal);
        out.putAscii(digits + integerDigits, digits + integerDigits + decimals);
    }
    return out.result();
}
