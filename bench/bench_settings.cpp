// A window save (25 keys, one rewrite of the file) and a window restore's reads, on a typical file;
// then the window storage's own save and restore over the conversion model, without widgets.
#include "conversion/conversion_model.h"
#include "settings/profile_file.h"
#include "settings/stored_properties.h"
#include "settings/window_storage.h"
#include "tests/common/first_run_settings.h"
#include "tests/common/recording_window.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A settings file with the keys a first run leaves, each holding a placement's text.
QString typicalFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("tarvelle.ini"));
    ProfileFile file(path);
    file.setValue(u"Visible", u"Visible au demarrage", u"True");
    for (const std::string& key : firstRunSettings::keys())
        file.setValue(u"Tarvix", QString::fromStdString(key), u"295,267,728,501");
    file.commit();
    return path;
}

void saveTwentyFiveKeys(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = typicalFile(dir);
    const std::vector<std::string> keys = firstRunSettings::keys();
    int round = 0;
    for (auto _ : state) {
        ProfileFile file(path);
        const QString value = QString::number(++round);
        for (const std::string& key : keys)
            file.setValue(u"Tarvix", QString::fromStdString(key), value);
        if (!file.commit().ok)
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(saveTwentyFiveKeys)->Unit(benchmark::kMicrosecond);

void readTwentyFiveKeys(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = typicalFile(dir);
    const std::vector<std::string> keys = firstRunSettings::keys();
    for (auto _ : state) {
        ProfileFile file(path);
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(file.document().find(u"Tarvix", QString::fromStdString(key)));
    }
}
BENCHMARK(readTwentyFiveKeys)->Unit(benchmark::kMicrosecond);

class StillHost : public PlacementHost {
public:
    WindowPlacement current{0, {-1, -1}, {-3, -3}, {295, 267, 728, 501}};
    WindowPlacement placement() const override { return current; }
    void setPlacement(const WindowPlacement& placement) override { current = placement; }
    void leaveMinimised() override {}
    bool isApplicationMinimised() const override { return false; }
    QSize screenSize() const override { return {1024, 768}; }
    std::vector<QRect> screenGeometries() const override { return {QRect(0, 0, 1024, 768)}; }
    int titleBarHeight() const override { return 20; }
    QSize frameThickness() const override { return {3, 3}; }
};

// The main window's storage on a file a first save left, at scale 3 in francs.
struct StorageRig {
    QTemporaryDir dir;
    RecordingWindow window;  // the rate stays usable, so nothing is recorded in the loop
    ConversionModel model{window};
    StillHost host;
    bool tooltipsShown = true;
    WindowStorage storage{dir.filePath(QStringLiteral("tarvelle.ini")), QStringLiteral("Tarvix"),
                          host,
                          storedProperties(model, {[this] { return tooltipsShown; },
                                                   [this](bool b) { tooltipsShown = b; }}),
                          [this] { model.storedValuesRestored(); }};

    StorageRig()
    {
        model.rateText = QStringLiteral("6,55957");
        storage.restore();
        model.currencyChoice.setItemIndex(0);
        model.scaleChoice.setItemIndex(3);
        model.unitsSlider.setValue(54321);
        storage.save();
    }
};

void windowStorageSave(benchmark::State& state)
{
    StorageRig rig;
    for (auto _ : state)
        rig.storage.save();
}
BENCHMARK(windowStorageSave)->Unit(benchmark::kMicrosecond);

// Every restore sets off the scale and currency handlers and the recomputes, as at a show.
void windowStorageRestore(benchmark::State& state)
{
    StorageRig rig;
    for (auto _ : state) {
        state.PauseTiming();
        rig.model.currencyChoice.setItemIndex(1);
        rig.model.scaleChoice.setItemIndex(0);
        state.ResumeTiming();
        rig.storage.restore();
    }
}
BENCHMARK(windowStorageRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
