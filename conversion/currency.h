#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

// The currency an amount is in. Its number is its index in the currency choice, which the settings
// file keeps (-1 there is no choice made).
enum class Currency : std::uint8_t { Francs = 0, Euros = 1 };

inline constexpr int currencyCount = 2;

// The currency at an index of the choice: none for -1 or any other index.
constexpr std::optional<Currency> currencyAt(std::int32_t index)
{
    if (index == static_cast<std::int32_t>(Currency::Francs))
        return Currency::Francs;
    if (index == static_cast<std::int32_t>(Currency::Euros))
        return Currency::Euros;
    return std::nullopt;
}

constexpr std::size_t indexOf(Currency currency)
{
    return static_cast<std::size_t>(currency);
}
