#include "command_line/conversion_command.h"

#include "command_line/command_line_texts.h"
#include "conversion/amount_conversion.h"
#include "conversion/conversion_model.h"
#include "conversion/number_reading.h"
#include "conversion/program_error.h"
#include "conversion/regional_separators.h"
#include "settings/profile_file.h"
#include "settings/program_settings.h"
#include "settings/stored_properties.h"
#include "settings/stored_reads.h"
#include "shortcuts/clipboard_texts.h"

#include <QFileInfo>

using namespace commandLineTexts;

namespace {

constexpr int cannotConvert = 2;

// What the engine needs from a window, where there is none: the separators of the run. There is no
// notification area, and nobody to show a message to: the command says on stderr why it refuses.
class NoWindow final : public WindowOps {
public:
    explicit NoWindow(Separators separators) : separators_(separators) {}
    Separators separators() const override { return separators_; }
    void showMessage(const QString&) override {}

private:
    Separators separators_;
};

CommandAnswer refusal(const QString& message)
{
    return {cannotConvert, {}, message};
}

QString quoted(const QString& text)
{
    return quotation.arg(text);
}

// Why a settings file that exists could not be read.
QString unreadableReason(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return isFolder;
    if (!info.isFile())
        return notRegularFile;
    if (!info.isReadable())
        return noReadPermission;
    if (info.size() > ProfileDocument::maxBytes)
        return tooLarge.arg(ProfileDocument::maxBytes >> 20);
    return readFailed;
}

// The message for a rate that cannot convert: the saved one (`saved`) or the one given by --rate.
QString unusableRateMessage(const QString& rateText, QChar decimalSeparator, bool saved)
{
    const QString what = (saved ? savedRate : givenRate) + quoted(rateText);
    if (const auto written = otherDecimalSeparator(rateText, decimalSeparator);
        written && readRate(rateText, *written)) {
        QString rewritten = rateText.trimmed();
        rewritten.replace(*written, decimalSeparator);
        const QString reason = otherSeparator.arg(quoted(*written), quoted(decimalSeparator));
        if (!saved)
            return what + reason + rewriteGivenRate.arg(rewritten);
        return what + reason + rewriteSavedRate.arg(rewritten);
    }
    if (saved)
        return what + savedRateCannotConvert;
    return what + givenRateCannotConvert.arg(quoted(decimalSeparator));
}

}  // namespace

CommandAnswer convertForCommandLine(const ConversionRequest& request)
{
    const Separators separators = regionalSeparators();
    const ProfileFile file(settingsFilePath());
    if (file.unreadable())
        return refusal(unreadableSettings.arg(file.path(), unreadableReason(file.path())));

    // The model as the window holds it once shown: a first run's values, then the restore.
    NoWindow window(separators);
    ConversionModel model(window);
    if (!file.existed())
        model.applyFirstRunDefaults(separators);
    const BooleanControl noTooltipSwitch{[] { return true; }, [](bool) {}};
    restoreStoredProperties(file.document(), mainWindowSection,
                            storedProperties(model, noTooltipSwitch));
    try {
        model.storedValuesRestored();
    } catch (const ProgramError&) {
        // The saved amounts overflow at the saved rate: the window's error box. The amount asked
        // for is converted below, and refused only if it overflows too.
    }

    const std::optional<long double> amount = readNumber(request.amount, separators.decimal);
    if (!amount)
        return refusal(notAnAmount.arg(quoted(request.amount), quoted(separators.decimal)));

    if (request.rateText) {
        if (!readRate(*request.rateText, separators.decimal))
            return refusal(unusableRateMessage(*request.rateText, separators.decimal, false));
        model.rateText = *request.rateText;
    } else if (const std::optional<QString> saved =
                   readStoredValue(file.document(), mainWindowSection, u"Edit1_Text");
               saved && !readRate(*saved, separators.decimal)) {
        // The window would put its default rate in with a message; a rate the user saved is not
        // replaced without a word. With none saved, the restore has put the default in, as the
        // window does.
        return refusal(unusableRateMessage(*saved, separators.decimal, true));
    }

    const std::optional<Conversion> conversion =
        model.convert(*amount, separators, request.currency);
    if (!conversion)
        return refusal(noCurrencyChosen);
    if (!conversion->converted)
        return refusal(outOfRange.arg(quoted(request.amount)));
    const bool fromFrancs = conversion->currency == Currency::Francs;
    const QString& francs = fromFrancs ? conversion->amount : *conversion->converted;
    const QString& euros = fromFrancs ? *conversion->converted : conversion->amount;
    const std::optional<QString> sentence =
        copyText(Shortcut::CopySentence, conversion->currency, francs, euros, separators.thousands);
    if (!sentence)
        return refusal(noCurrencyChosen);
    return {0, *sentence + u'\n', {}};
}
