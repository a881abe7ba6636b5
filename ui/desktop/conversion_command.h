#pragma once
#include <QString>

#include <optional>

class QTextStream;

// `tarvelle --convert AMOUNT [--from francs|euros]`: prints the conversion of one amount as the
// window would copy it (Ctrl+D), with the rate, number of decimals and, unless `currency` says
// otherwise, the currency saved in the settings file; the amount and the output follow the user's
// regional format. Reads the settings file and never writes it; needs no display. Returns the exit
// status: 0, or 2 with a one-line error on `errors` for an amount or a saved rate that cannot
// convert.
int printConversion(const QString& amountText, std::optional<int> currency, QTextStream& output,
                    QTextStream& errors);
