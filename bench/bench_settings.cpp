// A form save (25 keys, one rewrite of the file) and a form restore's reads, on a typical file.
#include "profile_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const char* const keys[] = {
    "Flags", "ShowCmd", "MinMaxPos(1024x768)", "MinMaxPos", "NormPos(1024x768)", "NormPos", "Visible",
    "Edit1_Text", "masque_Caption", "Label2_Caption", "Label2_Color", "Label1_Caption", "Label1_Color",
    "Label3_Caption", "Label4_Caption", "RadioGroup1_ItemIndex", "RadioGroup2_ItemIndex", "decim_Text",
    "decim_Tag", "AffAid_Checked", "RxSlider1_MaxValue", "RxSlider1_Increment", "RxSlider1_MinValue",
    "RxSlider1_Value", "RxSlider2_Value",
};

// A settings file as a first run leaves it.
QString typicalFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("tarvelle.ini"));
    ProfileFile file(path);
    file.setValue(u"Visible", u"Visible au demarrage", u"True");
    for (const char* key : keys)
        file.setValue(u"Tarvix", QString::fromLatin1(key), u"295,267,728,501");
    file.commit();
    return path;
}

void saveTwentyFiveKeys(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = typicalFile(dir);
    int round = 0;
    for (auto _ : state) {
        ProfileFile file(path);
        const QString value = QString::number(++round);
        for (const char* key : keys)
            file.setValue(u"Tarvix", QString::fromLatin1(key), value);
        if (!file.commit().ok)
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(saveTwentyFiveKeys)->Unit(benchmark::kMicrosecond);

void readTwentyFiveKeys(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = typicalFile(dir);
    for (auto _ : state) {
        ProfileFile file(path);
        for (const char* key : keys)
            benchmark::DoNotOptimize(file.find(u"Tarvix", QString::fromLatin1(key)));
    }
}
BENCHMARK(readTwentyFiveKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
