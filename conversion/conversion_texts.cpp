#include "conversion/conversion_texts.h"

QString texts::defaultRate(const Separators& separators)
{
    return QStringLiteral("6") + separators.decimal + QStringLiteral("55957");
}

QStringView maskFor(std::int32_t decimals)
{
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
