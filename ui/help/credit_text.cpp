/*
 * Supplies the fixed credit that writeCreditLine puts at the start of its line.
 */
#include "ui/help/credit_text.h"

QString creditText()
{
    return QStringLiteral("Les développeurs de Tarvelle");
}
