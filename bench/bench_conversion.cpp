#include "conversion/amount_format.h"
#include "conversion/conversion_model.h"
#include "conversion/number_reading.h"
#include "tests/common/recording_window.h"

#include <benchmark/benchmark.h>

namespace {

void calcule(benchmark::State& state)
{
    RecordingWindow window;  // the rate stays usable, so nothing is recorded in the loop
    ConversionModel model(window);
    model.edit1Text = QStringLiteral("6,55957");
    model.radioGroup2.setItemIndex(4);
    model.rxSlider1.setValue(123456);
    model.rxSlider2.setValue(78);
    for (auto _ : state) {
        model.calcule();
        benchmark::DoNotOptimize(model.label2.caption);
    }
}
BENCHMARK(calcule);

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
    volatile long double amount = 809813.7891287L;
    for (auto _ : state)
        benchmark::DoNotOptimize(formatAmount(amount, 2, separators));
}
BENCHMARK(formatTypicalAmount);

}  // namespace
