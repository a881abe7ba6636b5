/*
 * Times three pieces of the conversion work: a whole model recompute, reading a rate from its
 * text, and formatting one amount. The inputs are set up before each timed loop, so only the step
 * itself is counted.
 */
#include "conversion/amount_format.h"
#include "conversion/conversion_model.h"
#include "conversion/number_reading.h"
#include "tests/common/recording_window.h"

#include <benchmark/benchmark.h>

namespace {

void recompute(benchmark::State& state)
{
    RecordingWindow window;  // the rate stays usable, so nothing is recorded in the loop
    ConversionModel model(window);
    model.rateText = QStringLiteral("6,55957");
    model.scaleChoice.setItemIndex(4);
    model.unitsSlider.setValue(123456);
    model.hundredthsSlider.setValue(78);
    for (auto _ : state) {
        model.recompute();
        benchmark::DoNotOptimize(model.francsAmount.caption);
    }
}
BENCHMARK(recompute);

void readRate(benchmark::State& state)
{
    const QString rate = QStringLiteral("6,55957");
    for (auto _ : state)
        benchmark::DoNotOptimize(readNumber(rate, u','));
}
BENCHMARK(readRate);

void formatTypicalAmount(benchmark::State& state)
{
    const Separators separators{u',', u' '};
    // Volatile makes every pass load the amount again, so the compiler cannot fold it into a
    // constant.
    volatile long double amount = 809813.7891287L;
    for (auto _ : state)
        benchmark::DoNotOptimize(formatAmount(amount, 2, separators));
}
BENCHMARK(formatTypicalAmount);

}  // namespace
