/*
 * Builds the conversion's texts from the arguments alone: the default rate and the spoken amount
 * follow the caller's decimal separator, while the masks are fixed.
 */
#include "conversion/conversion_texts.h"

QString texts::defaultRate(const Separators& separators)
{
    return QStringLiteral("6") + separators.decimal + QStringLiteral("55957");
}

QStringView maskFor(std::int32_t decimals)
{
    // The views point at string literals, so they stay valid after the return.
    switch (decimals) {
    case 2:
        return u"0.00";
    case 3:
        return u"0.000";
    case 4:
        return u"0.0000";
    case 5:
        return u"0.00000";
    default:
        return {};
    }
}

QString spokenConversion(std::optional<Currency> currency, const QString& francsCaption,
                         const QString& eurosCaption, QChar decimalSeparator)
{
    if (!currency)
        return {};
    const bool toEuros = *currency == Currency::Francs;
    const QString& amount = toEuros ? eurosCaption : francsCaption;
    // The whole units, whatever separates their thousands.
    QString units;
    // With no separator, indexOf gives -1 and left keeps the whole caption; "1 234,56" yields
    // "1234".
    for (const QChar c : QStringView(amount).left(amount.indexOf(decimalSeparator)))
        if (c.isDigit())
            units += c;
    while (units.size() > 1 && units.front() == u'0')
        units.remove(0, 1);
    // Decimals don't count: "1,99" leaves "1", singular, while "2,00" leaves "2" and takes the
    // "s".
    const bool singular = units.isEmpty() || units == u"0" || units == u"1";
    const QString unit = toEuros ? QStringLiteral("euro") : QStringLiteral("franc");
    return amount + u' ' + unit + (singular ? QString() : QStringLiteral("s"));
}
