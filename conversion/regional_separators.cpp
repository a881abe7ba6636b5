#include "conversion/regional_separators.h"

#include <QLocale>

namespace {

std::optional<Separators>& forcedSeparators()
{
    static std::optional<Separators> forced;
    return forced;
}

}  // namespace

Separators regionalSeparators()
{
    if (const auto& forced = forcedSeparators())
        return *forced;
    const QLocale locale = QLocale::system();
    return Separators::fromSymbols(locale.decimalPoint(), locale.groupSeparator());
}

void overrideRegionalSeparators(std::optional<Separators> separators)
{
    forcedSeparators() = separators;
}
