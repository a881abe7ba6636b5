#pragma once
#include "conversion/currency.h"

#include <QString>

#include <optional>

// What `tarvelle --convert AMOUNT [--from CURRENCY] [--rate RATE]` asks for.
struct ConversionRequest {
    QString amount;                    // in the regional format
    std::optional<Currency> currency;  // the amount's; the one chosen in the window if none
    std::optional<QString> rateText;   // francs for one euro; the saved rate if none
};

// What a command-line answer prints and its exit status: either the text for standard output, or
// one line for standard error (without the program's name in front).
struct CommandAnswer {
    int status = 0;
    QString output;
    QString error;
};

// The conversion of one amount as the window would copy it (Ctrl+D): the model restored from the
// settings file as the window restores it, then its conversion of the amount, with the number of
// decimals and, unless the request says otherwise, the rate and the currency saved there; the
// amount and the result follow the user's regional format. Reads the settings file and never
// writes it; needs no display. Status 0, or 2 when it cannot convert: an amount or rate that cannot
// be read, no currency chosen, a result out of range, a settings file that exists but cannot be
// read.
CommandAnswer convertForCommandLine(const ConversionRequest& request);
