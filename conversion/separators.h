#pragma once
#include <QChar>
#include <QStringView>

// The user's regional separators, handed to the engine at every call since they may change while
// the program runs. A null thousands separator means "no grouping" (an empty regional symbol).
struct Separators {
    QChar decimal = u'.';
    QChar thousands = u',';

    // Builds the pair from the regional symbols: a symbol that is not exactly one character is
    // unreadable and gives "." or ","; an empty grouping symbol gives no separator at all.
    static Separators fromSymbols(QStringView decimalSymbol, QStringView groupSymbol);

    friend bool operator==(const Separators&, const Separators&) = default;
};
