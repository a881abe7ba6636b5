#include "conversion/number_reading.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

// The longest exact decimal expansion of a point halfway between two extended values has 11 515
// significant digits; keeping more than that plus one sticky digit for the rest rounds exactly.
constexpr qsizetype keptDigits = 11520;

// Beyond these decimal exponents (value = 0.d1d2... × 10^e) the outcome is known without
// converting.
constexpr std::int64_t overflowExponent = 4933;    // ≥ 10^4933, above the largest extended value
constexpr std::int64_t underflowExponent = -4960;  // < 10^-4960, below half the smallest denormal

// Up to 19 digits fit in the 64-bit significand and powers of ten up to 10^27 are exact there, so
// one multiplication or division of the two is already the correctly rounded value.
constexpr qsizetype exactDigits = 19;
constexpr std::array<long double, 28> exactPowersOfTen = [] {
    std::array<long double, 28> powers{};
    long double power = 1;
    for (long double& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// digits × 10^scale when one exact operation gives it.
std::optional<long double> exactValue(std::uint64_t digits, std::int64_t scale)
{
    constexpr auto powers = std::int64_t(exactPowersOfTen.size());
    if (scale >= 0 && scale < powers)
        return static_cast<long double>(digits) * exactPowersOfTen[static_cast<std::size_t>(scale)];
    if (scale < 0 && -scale < powers)
        return static_cast<long double>(digits)
               / exactPowersOfTen[static_cast<std::size_t>(-scale)];
    return std::nullopt;
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The syntax of a number, as positions in the text.
struct Parsed {
    bool negative = false;
    qsizetype intBegin = 0, intEnd = 0;    // digits before the separator
    qsizetype fracBegin = 0, fracEnd = 0;  // digits after it
    std::int32_t exponent = 0;
};

std::optional<Parsed> parse(QStringView text, QChar separator)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    Parsed p;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        p.negative = text[i++] == u'-';
    p.intBegin = i;
    while (i < n && isDigit(text[i]))
        ++i;
    p.intEnd = p.fracBegin = p.fracEnd = i;
    bool taken = i > p.intBegin;
    if (i < n && text[i] == separator) {
        taken = true;
        p.fracBegin = ++i;
        while (i < n && isDigit(text[i]))
            ++i;
        p.fracEnd = i;
    }
    if (!taken)
        return std::nullopt;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            negativeExponent = text[i++] == u'-';
        // Exponent digits stop being taken once the exponent has reached 500.
        while (i < n && isDigit(text[i]) && p.exponent < 500)
            p.exponent = p.exponent * 10 + (text[i++].unicode() - u'0');
        if (negativeExponent)
            p.exponent = -p.exponent;
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        return std::nullopt;
    return p;
}

// Correctly rounded, denormals included; tied to the "C" locale so that the user's LC_NUMERIC
// cannot change the separator.
long double readInCLocale(const char* canonical)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const int savedErrno = errno;
    const long double value = strtold_l(canonical, nullptr, cLocale);
    errno = savedErrno;
    return value;
}

}  // namespace

std::optional<long double> readNumber(QStringView text, QChar decimalSeparator)
{
    const auto parsed = parse(text, decimalSeparator);
    if (!parsed)
        return std::nullopt;
    const Parsed& p = *parsed;
    const long double zero = p.negative ? -0.0L : 0.0L;

    // Canonical ASCII form "-0.<significant digits>e<exponent>", of bounded length.
    QVarLengthArray<char, 96> canonical;
    if (p.negative)
        canonical.append('-');
    canonical.append("0.", 2);
    std::int64_t leadingZeros = 0;
    bool started = false;
    bool sticky = false;
    qsizetype kept = 0;
    std::uint64_t leadingDigits = 0;  // the first `exactDigits` kept digits as an integer
    auto take = [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            const char digit = char(text[i].unicode());
            if (!started && digit == '0') {
                ++leadingZeros;
                continue;
            }
            started = true;
            if (kept < keptDigits) {
                canonical.append(digit);
                if (kept < exactDigits)
                    leadingDigits = leadingDigits * 10 + std::uint64_t(digit - '0');
                ++kept;
            } else if (digit != '0') {
                sticky = true;
                return;
            }
        }
    };
    take(p.intBegin, p.intEnd);
    if (!sticky)
        take(p.fracBegin, p.fracEnd);
    if (!started)
        return zero;
    if (sticky)
        canonical.append('1');

    const std::int64_t exponent = std::int64_t{p.intEnd - p.intBegin} - leadingZeros + p.exponent;
    if (exponent > overflowExponent)
        return std::nullopt;
    if (exponent < underflowExponent)
        return zero;

    // Trailing zeros add nothing and would keep short numbers off the exact path.
    qsizetype significant = kept;
    while (canonical[canonical.size() - 1] == '0') {
        canonical.removeLast();
        --significant;
    }
    if (!sticky && significant <= exactDigits) {
        for (qsizetype i = significant; i < std::min(kept, exactDigits); ++i)
            leadingDigits /= 10;
        if (const auto value = exactValue(leadingDigits, exponent - significant))
            return p.negative ? -*value : *value;
    }
    char exponentText[24];
    exponentText[0] = 'e';
    const auto written =
        std::to_chars(exponentText + 1, exponentText + sizeof exponentText, exponent);
    canonical.append(exponentText, written.ptr - exponentText);
    canonical.append('\0');

    const long double value = readInCLocale(canonical.constData());
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> readInteger(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && text[i] == u'$') {
        // Hexadecimal: any 32-bit pattern, so "$FFFFFFFF" is -1.
        const qsizetype begin = ++i;
        std::uint64_t bits = 0;
        for (; i < n; ++i) {
            const char16_t c = text[i].unicode();
            int digit;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            else
                return std::nullopt;
            bits = bits * 16 + std::uint64_t(digit);
            if (bits > 0xFFFFFFFFu)
                return std::nullopt;
        }
        if (i == begin)
            return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    const qsizetype begin = i;
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    if (i == begin)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

namespace {

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

// Whether the text is also a whole number grouped by thousands with `sign`, as "1,000" is in
// English and "1.000" in German.
bool groupedWhole(QStringView text, QChar sign)
{
    text = text.trimmed();
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-'))
        text = text.mid(1);
    const qsizetype at = text.indexOf(sign);
    return at >= 1 && at <= 3 && text.size() - at - 1 == 3 && allDigits(text.left(at))
           && allDigits(text.mid(at + 1));
}

}  // namespace

std::optional<QChar> otherDecimalSeparator(QStringView text, QChar decimalSeparator)
{
    if (readNumber(text, decimalSeparator))
        return std::nullopt;
    // The decimal separators of the C library's locales: the point, the comma and the Arabic one.
    for (const QChar other : {QChar(u'.'), QChar(u','), QChar(u'\u066B')}) {
        if (other == decimalSeparator || !readNumber(text, other))
            continue;
        if (other != u'\u066B' && groupedWhole(text, other))
            return std::nullopt;
        return other;
    }
    return std::nullopt;
}
