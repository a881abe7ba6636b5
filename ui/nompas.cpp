/*
 * Returns a fixed credit text as a QString.
 */
#include "nompas.h"

QString TexteCredit()
{
    return QStringLiteral("Les développeurs de Tarvelle");
}
