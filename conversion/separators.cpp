/*
 * Starts from the default pair and overwrites what is readable; a two-character grouping symbol
 * leaves the comma.
 */
#include "conversion/separators.h"

Separators Separators::fromSymbols(QStringView decimalSymbol, QStringView groupSymbol)
{
    Separators s;
    if (decimalSymbol.size() == 1)
        s.decimal = decimalSymbol.front();
    if (groupSymbol.isEmpty())
        s.thousands = QChar();
    else if (groupSymbol.size() == 1)
        s.thousands = groupSymbol.front();
    return s;
}
