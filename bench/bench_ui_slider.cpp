// One units-slider value change during a thumb drag on the 100 001 à 1 000 000 scale, through the
// real main window: the mouse move, the recompute, the labels and the repaint of what changed.
#include "conversion/slider_model.h"
#include "tests/common/slider_picture.h"
#include "ui/desktop/tray_icon.h"
#include "ui/widgets/radio_group_box.h"
#include "ui/widgets/slider_widget.h"
#include "ui/window/main_window.h"
#include "ui/window/tooltip_switch.h"

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

void dragUnitsSlider(benchmark::State& state)
{
    const QTemporaryDir folder;
    TooltipSwitch tooltips;
    MainWindow mainWindow(folder.filePath(QStringLiteral("tarvelle.ini")), tooltips, new TrayIcon);
    mainWindow.showWindow();
    mainWindow.findChild<RadioGroupBox*>(QStringLiteral("RadioGroup2"))
        ->findChildren<QRadioButton*>()
        .at(4)
        ->click();
    SliderWidget* slider = mainWindow.findChild<SliderWidget*>(QStringLiteral("RxSlider1"));
    PaintCounter counter;
    slider->installEventFilter(&counter);
    QCoreApplication::processEvents();

    // The ends of the rail and the thumb, as the slider shows them.
    const std::optional<DrawnSlider> drawn = readSlider(*slider);
    if (!drawn) {
        state.SkipWithError("no scale and thumb in the slider's picture");
        return;
    }
    constexpr int thumbY = sliderPicture::faceY;
    int x = drawn->lowEnd;
    int direction = 1;
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(drawn->thumb, thumbY));
    std::int64_t changes = 0;
    counter.paints = 0;
    for (auto _ : state) {
        // Back and forth over the whole rail, one pixel a move.
        if (x + direction > drawn->highEnd || x + direction < drawn->lowEnd)
            direction = -direction;
        x += direction;
        const std::int32_t before = slider->model().value();
        QTest::mouseMove(slider, QPoint(x, thumbY));
        QCoreApplication::processEvents();
        changes += slider->model().value() != before;
    }
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(x, thumbY));
    state.counters["value_changes"] = benchmark::Counter(static_cast<double>(changes));
    state.counters["slider_paints"] = benchmark::Counter(static_cast<double>(counter.paints));
    if (changes < state.iterations())
        state.SkipWithError("a move did not change the value");
}
BENCHMARK(dragUnitsSlider)->Unit(benchmark::kMicrosecond);

}  // namespace

// Widgets need an application object, and no display is needed to measure them.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
