#pragma once
#include "conversion/conversion_model.h"
#include "conversion/conversion_texts.h"
#include "tests/common/recording_window.h"
#include "tests/conversion/qstring_printer.h"

#include <gtest/gtest.h>

#include <QString>

// Counts the recomputes as well: recompute() asks the window for the separators once per call.
class CountingWindow : public RecordingWindow {
public:
    mutable int recomputes = 0;
    Separators separators() const override
    {
        ++recomputes;
        return RecordingWindow::separators();
    }
};

inline const Separators commaSpace{u',', u' '};
inline const Separators pointComma{u'.', u','};

// Writes an expected text given with "," as decimal and " " as thousands separator in `separators`.
inline QString localised(QStringView text, const Separators& separators)
{
    QString out;
    for (QChar c : text)
        out += c == u',' ? separators.decimal : c == u' ' ? separators.thousands : c;
    return out;
}

// Writes a rate given with "," as decimal separator in `separators`; spaces stay spaces.
inline QString localisedRate(QStringView text, const Separators& separators)
{
    QString out = text.toString();
    out.replace(u',', separators.decimal);
    return out;
}

// The scale whose range holds the given units.
inline int scaleFor(int units)
{
    for (std::size_t i = 0; i < scales.size(); ++i)
        if (units >= scales[i].minValue && units <= scales[i].maxValue)
            return static_cast<int>(i);
    return 0;
}

// The scale at a choice's item index, as the scale choice counts them.
inline const Scale& scaleAt(int index)
{
    return scales.at(static_cast<std::size_t>(index));
}

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(Separators separators = commaSpace)
    {
        window.current = separators;
        model.rateText = texts::defaultRate(separators);
    }

    // Puts the engine on the state a user would reach, then forgets the calls made on the way.
    void prepare(int currency, int units, int hundredths, int decimals)
    {
        model.scaleChoice.setItemIndex(scaleFor(units));
        model.currencyChoice.setItemIndex(currency);
        model.unitsSlider.setValue(units);
        model.hundredthsSlider.setValue(hundredths);
        // as a restore of a file holding that count does
        model.decimalsTag = decimals;
        model.storedValuesRestored();
        resetCounts();
    }

    void resetCounts()
    {
        window.calls.clear();
        window.recomputes = 0;
    }

    CountingWindow window;
    ConversionModel model{window};
};
