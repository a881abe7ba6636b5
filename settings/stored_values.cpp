/*
 * Turns stored setting texts into numbers, booleans and positions and back. The readers trim
 * before they parse, and a text that does not parse gives 0, nullopt or the caller's default
 * instead of an error. Numbers go through readInteger; readPosition takes each word by way of
 * readPlacementInteger, so a position may mix decimal and hexadecimal.
 */
#include "settings/stored_values.h"

#include "conversion/number_reading.h"
#include "settings/blank_text.h"

QString cutText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // A high surrogate as last kept unit would lose its partner: with a pair at indexes 253 and
    // 254, a limit of 254 keeps 253 units.
    const bool splitsPair = limit > 0 && text[limit - 1].isHighSurrogate();
    return text.left(splitsPair ? limit - 1 : limit);
}

QString trimStored(QStringView text)
{
    return trimmed(text).toString();
}

QStringView unquoted(QStringView text)
{
    // The size check keeps a lone quote from counting as both ends.
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'')
        && text.back() == text.front())
        return text.sliced(1, text.size() - 2);
    return text;
}

std::int32_t readStoredInteger(QStringView text)
{
    return readInteger(trimStored(text)).value_or(0);
}

std::optional<std::int32_t> readPlacementInteger(QStringView text)
{
    const QString trimmed = trimStored(text);
    // Hexadecimal takes no sign, written either way.
    if (trimmed.startsWith(u"0x", Qt::CaseInsensitive))
        return readInteger(QString(u'$' + trimmed.mid(2)));
    return readInteger(trimmed);
}

std::optional<bool> readStoredBoolean(QStringView text)
{
    const QString trimmed = trimStored(text);
    if (trimmed.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString writeStoredBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

Position readPosition(QStringView text, const Position& defaults)
{
    // From "10,,x 30" come 10, the second default, 30 and the fourth default: an empty field holds
    // no place, a bad word does.
    Position position = defaults;
    std::size_t word = 0;
    qsizetype i = 0;
    while (word < position.size()) {
        while (i < text.size() && (isBlank(text[i]) || text[i] == u','))
            ++i;
        if (i == text.size())
            break;
        const qsizetype start = i;
        while (i < text.size() && !isBlank(text[i]) && text[i] != u',')
            ++i;
        position[word] =
            readPlacementInteger(text.sliced(start, i - start)).value_or(defaults[word]);
        ++word;
    }
    return position;
}

QString writePosition(const Position& position)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(position[0])
        .arg(position[1])
        .arg(position[2])
        .arg(position[3]);
}

QString screenSuffix(int width, int height)
{
    return QStringLiteral("(%1x%2)").arg(width).arg(height);
}
