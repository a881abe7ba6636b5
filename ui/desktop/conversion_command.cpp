#include "ui/desktop/conversion_command.h"

#include "conversion/amount_conversion.h"
#include "conversion/amount_format.h"
#include "conversion/conversion_model.h"
#include "conversion/number_reading.h"
#include "conversion/program_error.h"
#include "settings/profile_file.h"
#include "settings/program_settings.h"
#include "settings/stored_properties.h"
#include "settings/stored_reads.h"
#include "shortcuts/clipboard_texts.h"
#include "ui/window/regional_separators.h"

#include <QTextStream>

namespace {

// The engine's window for a conversion without a window: nothing is shown, and a stored rate that
// cannot be used is only noted.
class NoWindow final : public WindowOps {
public:
    explicit NoWindow(Separators separators) : separators_(separators) {}
    Separators separators() const override { return separators_; }
    void setTrayMenuEnabled(bool) override {}
    void showMessage(const QString&) override { rateReplaced = true; }

    // Stays true once a message has come; it is read after the stored values are in the model.
    bool rateReplaced = false;

private:
    Separators separators_;
};

// The model as the window holds it once shown: a first run's defaults, or the stored values.
// Returns the stored rate text when one is stored but cannot convert.
std::optional<QString> restoreSavedState(ConversionModel& model, const NoWindow& window,
                                         const Separators& separators)
{
    const ProfileFile file(settingsFilePath());
    if (!file.existed()) {
        model.applyFirstRunDefaults(separators);
        return std::nullopt;
    }
    const BooleanControl noTooltipSwitch{[] { return true; }, [](bool) {}};
    restoreStoredProperties(file.document(), mainWindowSection,
                            storedProperties(model, noTooltipSwitch));
    bool overflow = false;
    try {
        model.storedValuesRestored();
    } catch (const ProgramError&) {
        overflow = true;
    }
    // Without a stored rate the window falls back on the default one, and so does this.
    const std::optional<QString> storedRate =
        readStoredValue(file.document(), mainWindowSection, u"Edit1_Text");
    if ((window.rateReplaced || overflow) && storedRate)
        return storedRate;
    return std::nullopt;
}

}  // namespace

int printConversion(const QString& amountText, std::optional<int> currency, QTextStream& output,
                    QTextStream& errors)
{
    const Separators separators = regionalSeparators();
    NoWindow window(separators);
    ConversionModel model(window);
    if (const auto unusable = restoreSavedState(model, window, separators)) {
        errors << "tarvelle: the saved rate \"" << *unusable
               << "\" cannot convert; set another one in the window\n";
        return 2;
    }
    const std::optional<long double> amount = readNumber(amountText, separators.decimal);
    if (!amount) {
        errors << "tarvelle: \"" << amountText << "\" is not an amount (decimal separator: \""
               << separators.decimal << "\")\n";
        return 2;
    }
    const int from = currency.value_or(model.currencyChoice.itemIndex()) == 0 ? 0 : 1;
    const long double rate = readNumber(model.rateText, separators.decimal).value_or(0.0L);
    const int decimals = maskDecimals(model.maskText);
    const QString fromCaption = formatAmount(*amount, decimals, separators);
    QString toCaption;
    try {
        toCaption = formatAmount(convertedAmount(*amount, from, rate), decimals, separators);
    } catch (const ProgramError&) {
        errors << "tarvelle: the conversion of \"" << amountText
               << "\" is beyond the range of numbers\n";
        return 2;
    }
    const QString& francs = from == 0 ? fromCaption : toCaption;
    const QString& euros = from == 0 ? toCaption : fromCaption;
    output << *copyText(Shortcut::copySentence, from, francs, euros, separators.thousands) << '\n';
    return 0;
}
