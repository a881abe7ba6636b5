#include "conversion/separators.h"

Separators Separators::fromSymbols(const std::optional<QString>& decimalSymbol,
                                   const std::optional<QString>& groupSymbol)
{
    Separators s;
    if (decimalSymbol && decimalSymbol->size() == 1)
        s.decimal = decimalSymbol->front();
    if (groupSymbol && groupSymbol->isEmpty())
        s.thousands = QChar();
    else if (groupSymbol && groupSymbol->size() == 1)
        s.thousands = groupSymbol->front();
    // Grouped with the decimal separator, an amount would not read back, nor survive its copy.
    if (s.thousands == s.decimal)
        s.thousands = QChar();
    return s;
}
