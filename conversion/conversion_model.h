#pragma once
#include "conversion/colours.h"
#include "conversion/extended_precision.h"
#include "conversion/radio_group_model.h"
#include "conversion/slider_model.h"
#include "conversion/window_ops.h"

#include <QString>

#include <cstdint>

// Caption and background of one amount display.
struct AmountLabel {
    QString caption;
    Colour color;
};

// The conversion state of the main window, each field named after the control it mirrors, and
// the handlers that change it. Every handler ends with a recompute; the recomputes set off by
// slider value changes run nested, before the handler's next step. Errors are raised as
// ProgramError and end the handler.
class ConversionModel {
public:
    explicit ConversionModel(WindowOps& window);
    ConversionModel(const ConversionModel&) = delete;
    ConversionModel& operator=(const ConversionModel&) = delete;

    SliderModel unitsSlider{0, 100, 1, 0};      // whole units of the amount
    SliderModel hundredthsSlider{0, 99, 1, 0};  // hundredths of the amount
    RadioGroupModel currencyChoice{2, 1};  // currency: 0 francs into euros, 1 euros into francs
    RadioGroupModel scaleChoice{5, 0};     // scale of the units slider
    QString rateText;                      // the rate, francs for one euro, as typed
    QString maskText = QStringLiteral("0.00");
    AmountLabel francsAmount{QString(), clLime};       // francs, always
    AmountLabel eurosAmount{QString(), clYellow};      // euros, always
    QString unitsName = QStringLiteral("Euros");       // unit name beside unitsSlider
    QString hundredthsName = QStringLiteral("Cents");  // unit name beside hundredthsSlider
    QString decimalsText = QStringLiteral("2");
    std::int32_t decimalsTag = 2;
    std::int32_t decimalPlaces = 0;  // 0 until the first restore or spin click

    // The spin arrows keep the number of decimal places within these.
    static constexpr std::int32_t fewestDecimals = 2;
    static constexpr std::int32_t mostDecimals = 5;

    // A first run, with no settings file yet: the default rate and both amounts at zero.
    void applyFirstRunDefaults(const Separators& separators);
    // Once the stored values are back: the number of decimals they hold takes effect.
    void storedValuesRestored();

    void recompute();
    void updateMask();
    void unitsSliderChange() { recompute(); }
    void hundredthsSliderChange() { recompute(); }
    void currencyClick();
    void scaleClick();
    void decimalsUpClick();
    void decimalsDownClick();

private:
    // The spin handlers' first step: the decimals text as an integer, or the error that stops them.
    std::int32_t readDecimalsText() const;
    void setDecimals(std::int32_t decimals);

    WindowOps& window_;
};
