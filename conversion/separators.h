#pragma once
#include <QChar>
#include <QString>

#include <optional>

// The user's regional separators, handed to the engine at every call since they may change while
// the program runs. A null thousands separator means "no grouping" (an empty regional symbol).
struct Separators {
    QChar decimal = u'.';
    QChar thousands = u',';

    // Builds the pair from the regional symbols (nothing: a symbol that could not be read): a
    // symbol that is not exactly one character is unreadable and gives "." or ","; an empty
    // grouping symbol, or one that is the decimal separator too, gives no separator at all.
    static Separators fromSymbols(const std::optional<QString>& decimalSymbol,
                                  const std::optional<QString>& groupSymbol);

    friend bool operator==(const Separators&, const Separators&) = default;
};
