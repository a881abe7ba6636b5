#include "conversion/regional_separators.h"

#include <QLocale>

Separators regionalSeparators()
{
    const QLocale locale = QLocale::system();
    return Separators::fromSymbols(locale.decimalPoint(), locale.groupSeparator());
}
