#pragma once
#include "conversion/currency.h"
#include "conversion/separators.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// Fixed texts and tables of the conversion: messages, scales, unit names and masks.
namespace texts {

inline const QString rateMessage =
    QStringLiteral("La valeur du taux est invalide : remplacement par valeur par défaut.");
inline const QString floatOverflow = QStringLiteral("Débordement flottant");
// %1 is the decimals text.
inline const QString notAnInteger = QStringLiteral("'%1' n'est pas une valeur entière correcte");

// "6", the decimal separator, "55957".
QString defaultRate(const Separators& separators);

}  // namespace texts

struct Scale {
    const char16_t* item;
    std::int32_t minValue;
    std::int32_t maxValue;
};

inline constexpr std::array<Scale, 5> scales{{
    {u"0 à 100", 0, 100},
    {u"101 à 1 000", 101, 1000},
    {u"1 001 à 10 000", 1001, 10000},
    {u"10 001 à 100 000", 10001, 100000},
    {u"100 001 à 1 000 000", 100001, 1000000},
}};

struct UnitNames {
    const char16_t* units;       // beside the units slider
    const char16_t* hundredths;  // beside the hundredths slider
};
inline constexpr std::array<UnitNames, currencyCount> unitNames{
    {{u"Francs", u"Centimes"}, {u"Euros", u"Cents"}}};

// The mask for 2 to 5 decimals; an empty view for any other count.
QStringView maskFor(std::int32_t decimals);

// The conversion as a screen reader says it: the converted amount, as displayed, with its currency
// ("6,25 euros" when francs are converted, "268,94 francs" when euros are), singular below two as
// in French ("1,50 euro"); empty when no currency is chosen.
QString spokenConversion(std::optional<Currency> currency, const QString& francsCaption,
                         const QString& eurosCaption, QChar decimalSeparator);
