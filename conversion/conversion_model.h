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

    SliderModel rxSlider1{0, 100, 1, 0};   // whole units of the amount
    SliderModel rxSlider2{0, 99, 1, 0};    // hundredths of the amount
    RadioGroupModel radioGroup1{2, 1};     // currency: 0 francs into euros, 1 euros into francs
    RadioGroupModel radioGroup2{5, 0};     // scale of the units slider
    QString edit1Text;                     // the rate, francs for one euro, as typed
    QString masqueCaption = QStringLiteral("0.00");
    AmountLabel label2{QString(), clLime};    // francs, always
    AmountLabel label1{QString(), clYellow};  // euros, always
    QString label3Caption = QStringLiteral("Euros");  // unit name beside rxSlider1
    QString label4Caption = QStringLiteral("Cents");  // unit name beside rxSlider2
    QString decimText = QStringLiteral("2");
    std::int32_t decimTag = 2;
    std::int32_t nbDecimales = 0;  // NbDecimales: 0 until the first restore or spin click

    // The spin arrows keep the number of decimal places within these.
    static constexpr std::int32_t fewestDecimals = 2;
    static constexpr std::int32_t mostDecimals = 5;

    // A first run, with no settings file yet: the default rate and both amounts at zero.
    void applyFirstRunDefaults(const Separators& separators);
    // Once the stored values are back: the number of decimals they hold takes effect.
    void storedValuesRestored();

    void calcule();
    void majMasque();
    void rxSlider1Change() { calcule(); }
    void rxSlider2Change() { calcule(); }
    void radioGroup1Click();
    void radioGroup2Click();
    void spinBUpClick();
    void spinBDownClick();

private:
    // The spin handlers' first step: decim's text as an integer, or the error that stops them.
    std::int32_t readDecimText() const;
    void setDecimals(std::int32_t decimals);

    WindowOps& window_;
};
