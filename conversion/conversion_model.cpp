#include "conversion/conversion_model.h"

#include "conversion/amount_conversion.h"
#include "conversion/amount_format.h"
#include "conversion/conversion_texts.h"
#include "conversion/number_reading.h"
#include "conversion/program_error.h"

ConversionModel::ConversionModel(WindowOps& window) : window_(window)
{
    rxSlider1.onChange = [this] { rxSlider1Change(); };
    rxSlider2.onChange = [this] { rxSlider2Change(); };
    radioGroup1.onClick = [this] { radioGroup1Click(); };
    radioGroup2.onClick = [this] { radioGroup2Click(); };
}

void ConversionModel::applyFirstRunDefaults(const Separators& separators)
{
    edit1Text = texts::defaultRate(separators);
    const QString zero = QStringLiteral("0") + separators.decimal + QStringLiteral("00");
    label1.caption = zero;
    label2.caption = zero;
}

void ConversionModel::storedValuesRestored()
{
    nbDecimales = decimTag;
    majMasque();
}

void ConversionModel::calcule()
{
    const Separators separators = window_.separators();

    // Hundredths always take two digits: 5 gives "05".
    const std::int32_t hundredths = rxSlider2.value();
    const QString hundredthsText = (hundredths >= 0 && hundredths < 10 ? QStringLiteral("0") : QString())
                                   + QString::number(hundredths);

    std::optional<long double> rate = readNumber(edit1Text, separators.decimal);
    if (!usableRate(rate)) {
        window_.activeMenus(false);
        window_.showMessage(texts::rateMessage);
        edit1Text = texts::defaultRate(separators);
        window_.activeMenus(true);
        // Read again: this is the default rate, in the separator of this moment.
        rate = readNumber(edit1Text, separators.decimal);
    }

    const int currency = radioGroup1.itemIndex();
    if (currency != 0 && currency != 1)
        return;

    AmountLabel& from = currency == 0 ? label2 : label1;
    AmountLabel& to = currency == 0 ? label1 : label2;
    from.color = clYellow;
    to.color = clLime;

    // The amount text is built from digits and a separator, so it always reads; it is read with
    // "." so that a separator the reader would mistake for a digit or sign cannot break it.
    const QString amountText = QString::number(rxSlider1.value()) + u'.' + hundredthsText;
    const long double amount = readNumber(amountText, u'.').value_or(0.0L);
    const int decimals = maskDecimals(masqueCaption);
    from.caption = formatAmount(amount, decimals, separators);

    to.caption = formatAmount(convertedAmount(amount, currency, rate.value_or(0.0L)), decimals, separators);
}

void ConversionModel::radioGroup1Click()
{
    rxSlider1.setValue(rxSlider1.minValue());
    rxSlider2.setValue(0);
    const int currency = radioGroup1.itemIndex();
    if (currency == 0 || currency == 1) {
        label3Caption = QString::fromUtf16(unitNames[currency].units);
        label4Caption = QString::fromUtf16(unitNames[currency].hundredths);
    }
    calcule();
}

void ConversionModel::radioGroup2Click()
{
    rxSlider1.setMinValue(0);
    rxSlider1.setValue(0);
    rxSlider1.setIncrement(1);
    rxSlider2.setValue(0);
    const int scale = radioGroup2.itemIndex();
    if (scale == 0) {
        rxSlider1.setMaxValue(scales[0].maxValue);
    } else if (scale >= 1 && scale <= 4) {
        rxSlider1.setMaxValue(scales[scale].maxValue);
        rxSlider1.setMinValue(scales[scale].minValue);
        rxSlider1.setValue(scales[scale].minValue);
    }
    calcule();
}

void ConversionModel::spinBUpClick()
{
    const std::int64_t next = std::int64_t{readDecimText()} + 1;
    setDecimals(next > mostDecimals ? mostDecimals : static_cast<std::int32_t>(next));
}

void ConversionModel::spinBDownClick()
{
    const std::int64_t next = std::int64_t{readDecimText()} - 1;
    setDecimals(next < fewestDecimals ? fewestDecimals : static_cast<std::int32_t>(next));
}

std::int32_t ConversionModel::readDecimText() const
{
    const auto read = readInteger(decimText);
    if (!read)
        throw ProgramError(texts::notAnInteger.arg(decimText));
    return *read;
}

void ConversionModel::setDecimals(std::int32_t decimals)
{
    nbDecimales = decimals;
    decimText = QString::number(nbDecimales);
    decimTag = nbDecimales;
    majMasque();
}

void ConversionModel::majMasque()
{
    const QStringView mask = maskFor(nbDecimales);
    if (!mask.isEmpty())
        masqueCaption = mask.toString();
    calcule();
}
