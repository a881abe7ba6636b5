/*
 * Turns the amount set with two sliders into a pair of formatted captions, and converts an amount
 * handed in by a caller without changing the model. A change of currency, scale or decimals ends
 * in recompute, which takes the separators of the moment, replaces an unusable rate and shares
 * convertAt with convert. maskText carries the number of decimals from updateMask to the
 * formatting. Once saved values are back in the fields, storedValuesRestored has to run for the
 * mask and captions to follow them.
 */
#include "conversion/conversion_model.h"

#include "conversion/amount_conversion.h"
#include "conversion/amount_format.h"
#include "conversion/conversion_texts.h"
#include "conversion/number_reading.h"
#include "conversion/program_error.h"

ConversionModel::ConversionModel(WindowOps& window) : window_(window)
{
    // The handlers capture this object's address, so the model must stay in place as long as they
    // can be called.
    unitsSlider.onChange = [this] { unitsSliderChange(); };
    hundredthsSlider.onChange = [this] { hundredthsSliderChange(); };
    currencyChoice.onClick = [this] { currencyClick(); };
    scaleChoice.onClick = [this] { scaleClick(); };
}

void ConversionModel::applyFirstRunDefaults(const Separators& separators)
{
    rateText = texts::defaultRate(separators);
    const QString zero = QStringLiteral("0") + separators.decimal + QStringLiteral("00");
    eurosAmount.caption = zero;
    francsAmount.caption = zero;
}

// Can throw ProgramError through recompute, when the restored amount overflows at the restored
// rate; the mask is already up to date by then.
void ConversionModel::storedValuesRestored()
{
    decimalPlaces_ = decimalsTag;
    updateMask();
}

std::optional<long double> ConversionModel::rate(const Separators& separators) const
{
    return readRate(rateText, separators.decimal);
}

std::optional<Conversion> ConversionModel::convert(long double amount, const Separators& separators,
                                                   std::optional<Currency> currency) const
{
    // Only a usable rate gets here: recompute puts the default in place of any other, and the
    // command refuses it.
    return convertAt(amount, rate(separators).value_or(0.0L), separators, currency);
}

std::optional<Conversion> ConversionModel::convertAt(long double amount, long double rate,
                                                     const Separators& separators,
                                                     std::optional<Currency> currency) const
{
    // A currency given by the caller wins over the one chosen in the model. With neither, the
    // whole result is empty, whereas an overflow still returns the formatted amount, with only
    // `converted` empty.
    const std::optional<Currency> from = currency ? currency : chosenCurrency();
    if (!from)
        return std::nullopt;
    const int decimals = maskDecimals(maskText);
    const std::optional<long double> converted = convertedAmount(amount, *from, rate);
    return Conversion{*from, formatAmount(amount, decimals, separators),
                      converted ? std::optional(formatAmount(*converted, decimals, separators))
                                : std::nullopt};
}

void ConversionModel::recompute()
{
    const Separators separators = window_.separators();

    // Hundredths always take two digits: 5 gives "05".
    const std::int32_t hundredths = hundredthsSlider.value();
    const QString hundredthsText =
        (hundredths >= 0 && hundredths < 10 ? QStringLiteral("0") : QString())
        + QString::number(hundredths);

    std::optional<long double> usableRate = rate(separators);
    // This comes before the currency is looked at, so a bad rate is reported and replaced even
    // when no currency is chosen.
    if (!usableRate) {
        window_.showMessage(texts::rateMessage);
        // The default rate, in the separator of this moment.
        rateText = texts::defaultRate(separators);
        usableRate = rate(separators);
    }

    // The amount text is built from digits and a separator, so it always reads; it is read with
    // "." so that a separator the reader would mistake for a digit or sign cannot break it.
    const QString amountText = QString::number(unitsSlider.value()) + u'.' + hundredthsText;
    const std::optional<Conversion> conversion = convertAt(
        readNumber(amountText, u'.').value_or(0.0L), usableRate.value_or(0.0L), separators);
    if (!conversion)
        return;

    const bool fromFrancs = conversion->currency == Currency::Francs;
    AmountLabel& from = fromFrancs ? francsAmount : eurosAmount;
    AmountLabel& to = fromFrancs ? eurosAmount : francsAmount;
    from.color = clYellow;
    to.color = clLime;
    from.caption = conversion->amount;
    // A result out of range ends the recompute here: the other display keeps its text.
    if (!conversion->converted)
        throw ProgramError(texts::floatOverflow);
    to.caption = *conversion->converted;
}

void ConversionModel::currencyClick()
{
    // The units go back to the scale's minimum, which need not be 0.
    unitsSlider.setValue(unitsSlider.minValue());
    hundredthsSlider.setValue(0);
    if (const std::optional<Currency> currency = chosenCurrency()) {
        unitsName = QString::fromUtf16(unitNames[indexOf(*currency)].units);
        hundredthsName = QString::fromUtf16(unitNames[indexOf(*currency)].hundredths);
    }
    recompute();
}

void ConversionModel::scaleClick()
{
    // The old minimum goes first, so that 0 is in range whatever the previous scale was.
    unitsSlider.setMinValue(0);
    unitsSlider.setValue(0);
    unitsSlider.setIncrement(1);
    hundredthsSlider.setValue(0);
    const int scale = scaleChoice.itemIndex();
    if (scale == 0) {
        unitsSlider.setMaxValue(scales[0].maxValue);
    } else if (scale > 0 && scale < static_cast<int>(scales.size())) {
        const Scale& chosen = scales[static_cast<std::size_t>(scale)];
        // Maximum before minimum: while the minimum is still 0, the range cannot be inverted, even
        // if the new minimum lies above the old maximum.
        unitsSlider.setMaxValue(chosen.maxValue);
        unitsSlider.setMinValue(chosen.minValue);
        unitsSlider.setValue(chosen.minValue);
    }
    recompute();
}

void ConversionModel::decimalsUpClick()
{
    // Added in 64 bits, since the text may hold 2147483647: the sum 2147483648 would overflow 32
    // bits, and here it is simply capped.
    const std::int64_t next = std::int64_t{readDecimalsText()} + 1;
    setDecimals(next > mostDecimals ? mostDecimals : static_cast<std::int32_t>(next));
}

void ConversionModel::decimalsDownClick()
{
    const std::int64_t next = std::int64_t{readDecimalsText()} - 1;
    setDecimals(next < fewestDecimals ? fewestDecimals : static_cast<std::int32_t>(next));
}

std::int32_t ConversionModel::readDecimalsText() const
{
    // Throwing here leaves the decimals, the mask and the captions as they were, because both
    // callers read before they set.
    const auto read = readInteger(decimalsText);
    if (!read)
        throw ProgramError(texts::notAnInteger.arg(decimalsText));
    return *read;
}

void ConversionModel::setDecimals(std::int32_t decimals)
{
    decimalPlaces_ = decimals;
    decimalsText = QString::number(decimalPlaces_);
    // storedValuesRestored takes the number of decimals from this field, so it must follow each
    // change.
    decimalsTag = decimalPlaces_;
    updateMask();
}

void ConversionModel::updateMask()
{
    const QStringView mask = maskFor(decimalPlaces_);
    // With no mask for this number, the previous one stays in force and the captions are still
    // recomputed.
    if (!mask.isEmpty())
        maskText = mask.toString();
    recompute();
}
