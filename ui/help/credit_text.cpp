#include "ui/help/credit_text.h"

QString TexteCredit()
{
    return QStringLiteral("Les développeurs de Tarvelle");
}
