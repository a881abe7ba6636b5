#pragma once
#include "conversion/colours.h"
#include "conversion/conversion_texts.h"
#include "conversion/currency.h"
#include "conversion/extended_precision.h"
#include "conversion/radio_group_model.h"
#include "conversion/slider_model.h"
#include "conversion/window_ops.h"

#include <QString>

#include <cstdint>
#include <optional>

// Caption and background of one amount display.
struct AmountLabel {
    QString caption;
    Colour color;
};

// One amount and its conversion, written as the amount displays show them.
struct Conversion {
    Currency currency;                 // the amount's, converted into the other
    QString amount;                    // the amount, in its own currency
    std::optional<QString> converted;  // its conversion; nothing when it leaves the range
};

// The conversion state of the main window, each field named after the control it stands for or
// what it holds (the settings keys and the controls' object names keep the historical names), and
// the handlers that change it. Every
// handler ends with a recompute; the recomputes set off by slider value changes run nested, before
// the handler's next step. Errors are raised as ProgramError and end the handler.
class ConversionModel {
public:
    explicit ConversionModel(WindowOps& window);
    ConversionModel(const ConversionModel&) = delete;
    ConversionModel& operator=(const ConversionModel&) = delete;

    SliderModel unitsSlider{0, 100, 1, 0};      // whole units of the amount
    SliderModel hundredthsSlider{0, 99, 1, 0};  // hundredths of the amount
    // the amount's currency, -1 none
    RadioGroupModel currencyChoice{currencyCount, static_cast<int>(Currency::Euros)};
    // scale of the units slider, -1 none
    RadioGroupModel scaleChoice{static_cast<int>(scales.size()), 0};
    QString rateText;                                  // the rate, francs for one euro, as typed
    QString maskText = QStringLiteral("0.00");         // "0.00" to "0.00000": the decimals shown
    AmountLabel francsAmount{QString(), clLime};       // francs, always
    AmountLabel eurosAmount{QString(), clYellow};      // euros, always
    QString unitsName = QStringLiteral("Euros");       // unit name beside unitsSlider
    QString hundredthsName = QStringLiteral("Cents");  // unit name beside hundredthsSlider
    QString decimalsText = QStringLiteral("2");        // the number of decimals, as shown
    std::int32_t decimalsTag = 2;  // the count the spin arrows last set, stored on its own

    // The spin arrows keep the number of decimal places within these.
    static constexpr std::int32_t fewestDecimals = 2;
    static constexpr std::int32_t mostDecimals = 5;

    // A first run, with no settings file yet: the default rate and both amounts at zero.
    void applyFirstRunDefaults(const Separators& separators);
    // Once the stored values are back: the number of decimals they hold takes effect.
    void storedValuesRestored();

    // The currency of the amount as chosen; none when no choice is made.
    std::optional<Currency> chosenCurrency() const
    {
        return currencyAt(currencyChoice.itemIndex());
    }

    // Converts `amount`, in `currency` (the one chosen when none is given), at the rate of rateText
    // and with the decimals of maskText: the one conversion of the window and of --convert.
    // Nothing when no currency is given or chosen. Changes nothing.
    std::optional<Conversion> convert(long double amount, const Separators& separators,
                                      std::optional<Currency> currency = std::nullopt) const;

    // The displays anew from the sliders: the rate check, with its message and the default rate in
    // place of an unusable one, then the conversion into both amount labels.
    void recompute();
    void currencyClick();
    void scaleClick();
    void decimalsUpClick();
    void decimalsDownClick();

private:
    void unitsSliderChange() { recompute(); }
    void hundredthsSliderChange() { recompute(); }
    // The rate of rateText, read with the decimal separator of `separators`, when it can convert.
    std::optional<long double> rate(const Separators& separators) const;
    // convert at a rate already read from rateText.
    std::optional<Conversion> convertAt(long double amount, long double rate,
                                        const Separators& separators,
                                        std::optional<Currency> currency = std::nullopt) const;
    // The spin handlers' first step: the decimals text as an integer, or the error that stops them.
    std::int32_t readDecimalsText() const;
    void setDecimals(std::int32_t decimals);
    // The mask for decimalPlaces_ when it is 2 to 5 (any other count keeps the mask), then a
    // recompute.
    void updateMask();

    WindowOps& window_;
    std::int32_t decimalPlaces_ = 0;  // 0 until the first restore or spin click
};
