/*
 * Runs the window storage against real settings files in temporary folders, with a fake host in
 * place of the desktop window and the real conversion model behind the stored properties. A test
 * usually writes a file, lets Window read its start settings, then calls restore, which applies
 * properties and placement and runs the handler that recomputes the amounts. Saves are then
 * checked through the bytes left on disk. The order matters: until a restore has run, a save
 * leaves the window's own section out, and each restore makes the next destruction save again.
 */
#include "conversion/colours.h"
#include "conversion/conversion_model.h"
#include "conversion/program_error.h"
#include "settings/profile_document.h"
#include "settings/show_at_start.h"
#include "settings/stored_properties.h"
#include "settings/window_storage.h"
#include "tests/common/file_bytes.h"
#include "tests/common/recording_window.h"
#include "tests/settings/read_only.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// SETTINGS_FIXTURES has to be a string literal, because the slash is joined to it as an adjacent
// literal at compile time.
QString fixture(const char* name)
{
    return QStringLiteral(SETTINGS_FIXTURES "/") + QString::fromUtf8(name);
}

// A fixed-size dialog window of 433 × 234 pixels with a frame of 3 and a title bar of 20, on a
// 1024 × 768 screen.
class FakeHost : public PlacementHost {
public:
    // The last four numbers are left, top, right and bottom: 728 - 295 = 433 wide and 501 - 267 =
    // 234 high. The -1 positions let a test tell an untouched placement from one set from the file
    // or to minus the frame.
    WindowPlacement current{0, {-1, -1}, {-1, -1}, {295, 267, 728, 501}};
    QSize screen{1024, 768};
    QSize frame{3, 3};
    std::vector<WindowPlacement> applied;  // every setPlacement, in order
    int minimisedLeft = 0;                 // leaveMinimised calls
    int applicationMinimised = 0;

    WindowPlacement placement() const override { return current; }
    // applied shows how many placements were set and in what order, current what is left after the
    // last one.
    void setPlacement(const WindowPlacement& placement) override
    {
        applied.push_back(placement);
        current = placement;
    }
    void leaveMinimised() override { ++minimisedLeft; }
    bool isApplicationMinimised() const override { return applicationMinimised > 0; }
    QSize screenSize() const override { return screen; }
    // Derived from screen, so one assignment changes both the size that picks a suffixed key and
    // the area a stored position has to reach.
    std::vector<QRect> screenGeometries() const override { return {QRect(QPoint(0, 0), screen)}; }
    int titleBarHeight() const override { return 20; }
    QSize frameThickness() const override { return frame; }
};

// The main window without widgets: the conversion model, the two check boxes and the window storage
// of section Tarvix, with the window's own reads and saves of its settings around it.
class Window {
public:
    explicit Window(const QString& folder) : path(folder + QStringLiteral("/tarvelle.ini")) {}

    // As the window starts: first-run values when there is no file, then "Visible au demarrage".
    void readStartSettings()
    {
        // The presence of the file decides, not what it holds: an existing file without a rate
        // gets no first-run values, and the recompute after the restore then reports the missing
        // rate.
        if (!QFile::exists(path))
            model.applyFirstRunDefaults(window.separators());
        showAtStart = readShowAtStart(path);
    }

    // As the window saves at a close request: "Visible au demarrage" and its section, one rewrite.
    void saveSettings() { storage.save({showAtStartValue(showAtStart)}); }

    // Members are built in this order and destroyed in reverse. storage stays last because its
    // arguments use path, model and host, and its callbacks reach into the members above it.
    QString path;
    RecordingWindow window;
    ConversionModel model{window};
    FakeHost host;
    bool showAtStart = true;
    bool tooltipsShown = true;
    int tooltipsBoxClicks = 0;
    bool tooltips = true;
    int restoreHandlerRuns = 0;
    Colour eurosColourAtHandler = -1;  // the euros colour the stored properties left
    WindowStorage storage{path, QStringLiteral("Tarvix"), host,
                          storedProperties(model, {[this] { return tooltipsShown; },
                                                   [this](bool b) {
                                                       // Acts like a click on the box, which happens only
                                                       // on a change: restoring the state the box already
                                                       // has leaves tooltipsBoxClicks as it was.
                                                       if (b != tooltipsShown) {
                                                           tooltipsShown = b;
                                                           ++tooltipsBoxClicks;
                                                           tooltips = tooltipsShown;
                                                       }
                                                   }}),
                          [this] {
                              // as MainWindow::storedStateRestored does
                              ++restoreHandlerRuns;
                              // Read before storedValuesRestored, whose recompute colours the
                              // amounts again. Read after it, the effect of a damaged stored
                              // colour could no longer be seen.
                              eurosColourAtHandler = model.eurosAmount.color;
                              model.storedValuesRestored();
                              // Needed beside the setter above: when the stored value equals the
                              // state of the box the setter does nothing, and tooltips still has
                              // to follow the box.
                              tooltips = tooltipsShown;
                          }};
};

class WindowStorageTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath(QStringLiteral("tarvelle.ini")); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(WindowStorageTest, FirstRunCloseWritesTheExampleFile)
{
    Window w(dir.path());
    w.readStartSettings();
    ASSERT_TRUE(w.showAtStart);
    w.storage.restore();
    EXPECT_EQ(w.restoreHandlerRuns, 1);
    EXPECT_EQ(w.model.maskText, QStringLiteral("0.00"));
    EXPECT_EQ(w.model.eurosAmount.caption, QStringLiteral("0,00"));
    // The first-run values supplied a rate, so the recompute had nothing to report.
    EXPECT_EQ(w.window.messages(), 0);
    // No placement key: only the maximised position is set back to minus the frame.
    ASSERT_EQ(w.host.applied.size(), 1u);
    EXPECT_EQ(w.host.current.normal[0], 295);
    w.saveSettings();

    // Splitting at the line feed keeps a carriage return in its line and turns a final line feed
    // into an empty last element, so both are compared too. The sizes are asserted first because
    // the loop would otherwise index past the end of a shorter list.
    const QList<QByteArray> written = readBytes(path()).split('\n');
    const QList<QByteArray> expected = readBytes(fixture("first_run.ini")).split('\n');
    ASSERT_EQ(written.size(), expected.size()) << readBytes(path()).toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
}

TEST_F(WindowStorageTest, DamagedAndEditedValuesAreReadByTheRules)
{
    // before runs on the new window ahead of any read, to set a state the file then has to change.
    // Left empty, it is skipped.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const Window&)> check;
        std::function<void(Window&)> before = {};
    };
    // Every file below but one has the rate, so that the restore's recompute raises no message.
    const Case cases[] = {
        {"Visible au demarrage compares exactly, AffAid_Checked without case",
         "[Visible]\nVisible au "
         "demarrage=true\n[Tarvix]\nEdit1_Text=6,55957\nAffAid_Checked=true\n",
         [](const Window& w) {
             // The two booleans follow different rules: showAtStart needs exactly True, so true
             // hides the window, while AffAid_Checked takes true in lower case.
             EXPECT_FALSE(w.showAtStart);
             EXPECT_TRUE(w.tooltipsShown);
             EXPECT_EQ(w.tooltipsBoxClicks, 1);
             EXPECT_TRUE(w.tooltips);
         },
         [](Window& w) {
             // Box and effect both start off. With the defaults, a stored true would change
             // nothing and the click count would stay at 0.
             w.tooltipsShown = false;
             w.tooltips = false;
         }},
        {"AffAid_Checked false in lower case unticks",
         "[Tarvix]\nEdit1_Text=6,55957\nAffAid_Checked=false\n",
         [](const Window& w) {
             EXPECT_TRUE(w.showAtStart);
             EXPECT_FALSE(w.tooltipsShown);
             EXPECT_FALSE(w.tooltips);
         }},
        {"empty Visible au demarrage starts hidden; a boolean matching neither text changes "
         "nothing",
         "[Visible]\nVisible au demarrage=\n[Tarvix]\nEdit1_Text=6,55957\nAffAid_Checked=Faux\n",
         [](const Window& w) {
             // An empty value is present and is not True, so it hides the window, while an absent
             // key shows it. Faux gives no boolean, so the box keeps its state.
             EXPECT_FALSE(w.showAtStart);
             EXPECT_TRUE(w.tooltipsShown);
             EXPECT_EQ(w.tooltipsBoxClicks, 0);
         }},
        {"missing Visible au demarrage starts visible",
         "[Visible]\nOther=1\n[Tarvix]\nEdit1_Text=6,55957\n",
         [](const Window& w) { EXPECT_TRUE(w.showAtStart); }},
        {"RadioGroup1_ItemIndex abc selects franc",
         "[Tarvix]\nEdit1_Text=6,55957\nRadioGroup1_ItemIndex=abc\n",
         [](const Window& w) {
             // abc reads as 0, the first item. The choice stood at 1, so this is a change: the
             // units are renamed and the francs amount takes the yellow of the selected currency.
             EXPECT_EQ(w.model.currencyChoice.itemIndex(), 0);
             EXPECT_EQ(w.model.unitsName, QStringLiteral("Francs"));
             EXPECT_EQ(w.model.francsAmount.color, clYellow);
         }},
        {"RadioGroup1_ItemIndex $1 is hexadecimal 1",
         "[Tarvix]\nEdit1_Text=6,55957\nLabel3_Caption=Francs\nRadioGroup1_ItemIndex=$1\n",
         [](const Window& w) {
             EXPECT_EQ(w.model.currencyChoice.itemIndex(), 1);
             EXPECT_EQ(w.model.unitsName, QStringLiteral("Francs"));  // no change, no handler
         }},
        {"RadioGroup1_ItemIndex 7 is the last item",
         "[Tarvix]\nEdit1_Text=6,55957\nRadioGroup1_ItemIndex=7\n",
         [](const Window& w) { EXPECT_EQ(w.model.currencyChoice.itemIndex(), 1); }},
        {"RadioGroup1_ItemIndex -3 selects nothing and the restored amounts stay",
         "[Tarvix]\nEdit1_Text=6,55957\nLabel2_Caption=80,00\nLabel2_Color=255\nLabel1_Caption=12,"
         "20\n"
         "Label1_Color=zz\nRadioGroup1_ItemIndex=-3\n",
         [](const Window& w) {
             // -3 is brought to -1, no selection. Without a selected currency the recompute leaves
             // both amounts as the file gave them, with 255 from Label2_Color and 0 from the
             // damaged zz.
             EXPECT_EQ(w.model.currencyChoice.itemIndex(), -1);
             EXPECT_EQ(w.model.unitsName, QStringLiteral("Euros"));
             EXPECT_EQ(w.model.francsAmount.caption, QStringLiteral("80,00"));
             EXPECT_EQ(w.model.francsAmount.color, 255);
             EXPECT_EQ(w.model.eurosAmount.caption, QStringLiteral("12,20"));
             EXPECT_EQ(w.model.eurosAmount.color, 0);
         }},
        {"a damaged colour is black until the recompute",
         "[Tarvix]\nEdit1_Text=6,55957\nLabel1_Color=yellow\n",
         [](const Window& w) {
             // yellow is a word and not a number, so it reads as 0. The recompute then makes the
             // selected amount yellow whatever was stored, which is why the handler's copy is
             // checked as well.
             EXPECT_EQ(w.eurosColourAtHandler, 0);
             EXPECT_EQ(w.model.eurosAmount.color, clYellow);
         }},
        {"Flags 0x10 is hexadecimal",
         "[Tarvix]\nEdit1_Text=6,55957\nFlags=0x10\nNormPos=10,20,30,40\n",
         [](const Window& w) {
             // Placement numbers take the 0x form, which property integers read as 0. The valid
             // NormPos matters here, since a refused one keeps the flags out too.
             EXPECT_EQ(w.host.current.flags, 16);
             EXPECT_EQ(w.host.current.normal[0], 10);
         }},
        {"blanks and control characters around values are dropped",
         "[Tarvix]\nEdit1_Text=\t6,55957  \nLabel3_Caption=   Livres \t\nRxSlider2_Value= 42 "
         "\nShowCmd=  3 \n",
         [](const Window& w) {
             EXPECT_EQ(w.model.rateText, QStringLiteral("6,55957"));
             EXPECT_EQ(w.model.unitsName, QStringLiteral("Livres"));
             EXPECT_EQ(w.model.hundredthsSlider.value(), 42);
             // ShowCmd=3 stands for maximised, yet the window is only brought out of the minimised
             // state.
             EXPECT_EQ(w.host.minimisedLeft, 1);
         }},
        {"one pair of matching quotes around a value is dropped, by both readers",
         "[Visible]\nVisible au demarrage=\"True\"\n[Tarvix]\nEdit1_Text=\"7,5\"\n"
         "RxSlider1_Value='50'\nLabel3_Caption= ' Livres ' \nAffAid_Checked=\"False\"\n"
         "NormPos=\"10,20,30,40\"\n",
         [](const Window& w) {
             // Blanks are trimmed both outside and inside the quotes: Label3_Caption loses its
             // outer blanks, then the quotes, then the blanks that stood within them.
             EXPECT_TRUE(w.showAtStart);
             EXPECT_EQ(w.model.rateText, QStringLiteral("7,5"));
             EXPECT_EQ(w.model.unitsSlider.value(), 50);
             EXPECT_EQ(w.model.unitsName, QStringLiteral("Livres"));
             EXPECT_FALSE(w.tooltipsShown);
             EXPECT_EQ(w.host.current.normal[0], 10);
         }},
        {"quotes that do not match, or one alone, stay",
         "[Visible]\nVisible au demarrage=\"True'\n[Tarvix]\nEdit1_Text=6,55957\n"
         "Label3_Caption=\"Livres'\nLabel4_Caption=\"\nRxSlider2_Value=''42''\n",
         [](const Window& w) {
             EXPECT_FALSE(w.showAtStart);
             EXPECT_EQ(w.model.unitsName, QStringLiteral("\"Livres'"));
             EXPECT_EQ(w.model.hundredthsName, QStringLiteral("\""));
             // ''42'' loses one pair and leaves '42', which is still quoted, so it is no integer
             // and reads as 0.
             EXPECT_EQ(w.model.hundredthsSlider.value(), 0);
         }},
        {"a scale is set up before the stored slider value is applied",
         "[Tarvix]\nEdit1_Text=6,55957\nRadioGroup2_ItemIndex=3\nRxSlider1_MaxValue="
         "100000\nRxSlider1_Increment=1\n"
         "RxSlider1_MinValue=10001\nRxSlider1_Value=50000\n",
         [](const Window& w) {
             // 50000 lies far above the starting maximum of 100. Applied before the scale and its
             // limits, it would be cut down to that maximum.
             EXPECT_EQ(w.model.unitsSlider.minValue(), 10001);
             EXPECT_EQ(w.model.unitsSlider.maxValue(), 100000);
             EXPECT_EQ(w.model.unitsSlider.value(), 50000);
             EXPECT_EQ(w.model.eurosAmount.caption, QStringLiteral("50 000,00"));
         }},
        {"a stored value outside the restored limits is brought within them",
         "[Tarvix]\nEdit1_Text=6,55957\nRadioGroup2_ItemIndex=1\nRxSlider1_Value=5000\nRxSlider2_"
         "Value=150\n",
         [](const Window& w) {
             // Scale 1 runs from 101 to 1000, so 5000 stops at 1000, and the hundredths stop at
             // 99.
             EXPECT_EQ(w.model.unitsSlider.value(), 1000);
             EXPECT_EQ(w.model.hundredthsSlider.value(), 99);
         }},
        {"a damaged slider maximum or increment is ignored, a damaged value drops to the minimum",
         "[Tarvix]\nEdit1_Text=6,55957\nRadioGroup2_ItemIndex=1\nRxSlider1_MaxValue=mille\n"
         "RxSlider1_Increment=un\nRxSlider1_Value=?\n",
         [](const Window& w) {
             // The scale's own maximum and increment stay in force. The damaged value reads as 0,
             // below the range, and is raised to the minimum of 101.
             EXPECT_EQ(w.model.unitsSlider.maxValue(), 1000);
             EXPECT_EQ(w.model.unitsSlider.increment(), 1);
             EXPECT_EQ(w.model.unitsSlider.value(), 101);
         }},
        {"a damaged minimum becomes 0",
         "[Tarvix]\nEdit1_Text=6,55957\nRadioGroup2_ItemIndex=1\nRxSlider1_MinValue=x\n",
         [](const Window& w) {
             // The damaged minimum reads as 0 and is accepted, because 0 is not above 1000 - 1 =
             // 999.
             EXPECT_EQ(w.model.unitsSlider.minValue(), 0);
             EXPECT_EQ(w.model.unitsSlider.value(), 101);  // a new minimum leaves the value alone
         }},
        {"a damaged minimum is ignored when 0 lies above maximum - increment",
         "[Tarvix]\nEdit1_Text=6,55957\nRadioGroup2_ItemIndex=1\nRxSlider1_Increment="
         "1500\nRxSlider1_MinValue=x\n",
         [](const Window& w) {
             // 1000 - 1500 = -500, and 0 lies above that, so the new minimum is refused and 101
             // stays. The increment is taken even though it is wider than the range from 101 to
             // 1000.
             EXPECT_EQ(w.model.unitsSlider.increment(), 1500);
             EXPECT_EQ(w.model.unitsSlider.minValue(), 101);
         }},
        {"decim_Tag 7 keeps the restored mask",
         "[Tarvix]\nEdit1_Text=6,55957\nmasque_Caption=0.000\ndecim_Text=7\ndecim_Tag=7\n",
         [](const Window& w) {
             // A tag of 7 does not replace the mask, so the stored 0.000 decides the three
             // decimals of the amount, while the text 7 is restored as it stands.
             EXPECT_EQ(w.model.maskText, QStringLiteral("0.000"));
             EXPECT_EQ(w.model.decimalsText, QStringLiteral("7"));
             EXPECT_EQ(w.model.eurosAmount.caption, QStringLiteral("0,000"));
         }},
        {"a damaged decim_Tag makes NbDecimales 0",
         "[Tarvix]\nEdit1_Text=6,55957\nmasque_Caption=0.0000\ndecim_Tag=deux\n",
         [](const Window& w) { EXPECT_EQ(w.model.maskText, QStringLiteral("0.0000")); }},
        {"Label3_Caption edited while the currency stays is shown",
         "[Tarvix]\nEdit1_Text=6,55957\nLabel3_Caption=Euros neufs\nRadioGroup1_ItemIndex=1\n",
         [](const Window& w) { EXPECT_EQ(w.model.unitsName, QStringLiteral("Euros neufs")); }},
        {"Label3_Caption is overwritten when the currency changes",
         "[Tarvix]\nEdit1_Text=6,55957\nLabel3_Caption=Euros neufs\nRadioGroup1_ItemIndex=0\n",
         [](const Window& w) { EXPECT_EQ(w.model.unitsName, QStringLiteral("Francs")); }},
        // Minimised, the window could not be reached where the desktop has no taskbar.
        {"ShowCmd 2 restores the window normal", "[Tarvix]\nEdit1_Text=6,55957\nShowCmd=2\n",
         [](const Window& w) { EXPECT_EQ(w.host.minimisedLeft, 1); }},
        {"an unknown ShowCmd gives the normal state",
         "[Tarvix]\nEdit1_Text=6,55957\nShowCmd=normal\n",
         [](const Window& w) { EXPECT_EQ(w.host.minimisedLeft, 1); }},
        {"NormPos with right not above left applies nothing",
         "[Tarvix]\nEdit1_Text=6,55957\nFlags=16\nMinMaxPos=5,6,7,8\nNormPos=300,20,300,40\n",
         [](const Window& w) {
             ASSERT_EQ(w.host.applied.size(), 1u);  // only the maximised position after the handler
             // The stored placement is taken as a whole or not at all: the refused NormPos keeps
             // the well-formed Flags and MinMaxPos out as well.
             EXPECT_EQ(w.host.current.flags, 0);
             EXPECT_EQ(w.host.current.minPosition[0], -1);
             EXPECT_EQ(w.host.current.normal[0], 295);
         }},
        // Out of reach there, the window keeps the place it has: its designed one at start.
        {"NormPos with the title bar off the screen applies nothing",
         "[Tarvix]\nEdit1_Text=6,55957\nFlags=16\nMinMaxPos=5,6,7,8\nNormPos=1500,900,1929,1129\n",
         [](const Window& w) {
             // Left 1500 is past the 1024-pixel width and top 900 past the 768-pixel height, so no
             // part of the title bar could be grasped.
             ASSERT_EQ(w.host.applied.size(), 1u);
             EXPECT_EQ(w.host.current.flags, 0);
             EXPECT_EQ(w.host.current.normal[0], 295);
             EXPECT_EQ(w.host.current.normal[1], 267);
         }},
        {"NormPos beyond any screen applies nothing",
         "[Tarvix]\nEdit1_Text=6,55957\nNormPos=2147483000,2147483000,2147483429,2147483229\n",
         [](const Window& w) {
             // All four numbers fit 32 bits and right is above left, so they are read without
             // damage. It is their distance from the screen that rules them out.
             ASSERT_EQ(w.host.applied.size(), 1u);
             EXPECT_EQ(w.host.current.normal[0], 295);
         }},
        {"NormPos hanging below the screen with its title bar on it is kept",
         "[Tarvix]\nEdit1_Text=6,55957\nNormPos=580,740,1013,974\n",
         [](const Window& w) {
             // Frame and title bar end at 740 + 3 + 20 = 763, within the 768 pixels, although the
             // bottom edge lies at 974. What has to be reachable is the title bar, not the whole
             // window.
             EXPECT_EQ(w.host.current.normal[0], 580);
             EXPECT_EQ(w.host.current.normal[1], 740);
         }},
        {"a fixed-size window takes only its position; damaged words keep their defaults",
         "[Tarvix]\nEdit1_Text=6,55957\nMinMaxPos=5,,x 8\nNormPos= 10 , 20 ,900,900\n",
         [](const Window& w) {
             // First the placement from the file, then the one that sets the maximised position
             // back to minus the frame.
             ASSERT_EQ(w.host.applied.size(), 2u);
             const WindowPlacement& file = w.host.applied[0];
             // 5,,x 8 holds the words 5, x and 8. The damaged x and the missing fourth word become
             // 0, which gives 5,0 and 8,0.
             EXPECT_EQ(file.minPosition[0], 5);
             EXPECT_EQ(file.minPosition[1], 0);
             EXPECT_EQ(file.maxPosition[0], 8);
             EXPECT_EQ(file.maxPosition[1], 0);
             // Right and bottom follow from the window's own size, 10 + 433 = 443 and 20 + 234 =
             // 254, and the stored 900s are not used.
             EXPECT_EQ(std::vector<int>(file.normal, file.normal + 4),
                       (std::vector<int>{10, 20, 443, 254}));
             EXPECT_EQ(w.host.current.maxPosition[0], -3);
             EXPECT_EQ(w.host.current.maxPosition[1], -3);
         }},
        {"the present screen's suffixed key comes first, even after the plain one",
         "[Tarvix]\nEdit1_Text=6,55957\nNormPos(1024x768)=10,20,443,254\nNormPos=500,400,933,634\n",
         [](const Window& w) { EXPECT_EQ(w.host.current.normal[0], 10); }},
        {"another screen size's key is ignored",
         "[Tarvix]\nEdit1_Text=6,55957\nNormPos(800x600)=10,20,443,254\nNormPos=500,400,933,634\n",
         [](const Window& w) { EXPECT_EQ(w.host.current.normal[0], 500); }},
        {"an empty suffixed key gives way to the plain one",
         "[Tarvix]\nEdit1_Text=6,55957\nNormPos(1024x768)=\nNormPos=500,400,933,634\n",
         [](const Window& w) { EXPECT_EQ(w.host.current.normal[1], 400); }},
        {"no section Tarvix: properties keep their values and the handler still runs",
         "[Visible]\nVisible au demarrage=True\n",
         [](const Window& w) {
             EXPECT_EQ(w.restoreHandlerRuns, 1);
             EXPECT_EQ(w.model.unitsName, QStringLiteral("Euros"));
             EXPECT_EQ(w.model.unitsSlider.maxValue(), 100);
             EXPECT_EQ(w.host.applied.size(), 1u);
             // The file exists, so no first-run rate: the recompute reports it and puts the
             // default.
             EXPECT_EQ(w.window.messages(), 1);
             EXPECT_EQ(w.model.rateText, QStringLiteral("6,55957"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so that no case reads a file left by the one before.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        writeBytes(folder.filePath(QStringLiteral("tarvelle.ini")), c.file);
        Window w(folder.path());
        if (c.before)
            c.before(w);
        w.readStartSettings();
        w.storage.restore();
        // Expected in every case: damage in the file must neither suppress the handler nor run it
        // twice, since the recompute hangs on it.
        EXPECT_EQ(w.restoreHandlerRuns, 1);
        c.check(w);
    }
}

TEST_F(WindowStorageTest, WithoutARestoreACloseWritesOnlyVisibleAuDemarrage)
{
    // The file as it was before, nullopt for none.
    for (const std::optional<QByteArray>& before :
         {std::optional<QByteArray>(),
          std::optional<QByteArray>("[Tarvix]\nRxSlider1_Value=7\n")}) {
        SCOPED_TRACE(before ? "a file" : "no file");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("tarvelle.ini"));
        if (before)
            writeBytes(file, *before);
        Window w(folder.path());
        w.readStartSettings();
        w.showAtStart = false;
        w.saveSettings();
        // Neither this call nor the save before it may write the section Tarvix. Nothing was
        // restored, so the model still holds its defaults, and writing them would replace the
        // user's RxSlider1_Value=7.
        w.storage.saveOnDestroy();
        EXPECT_EQ(w.restoreHandlerRuns, 0);
        EXPECT_EQ(readBytes(file),
                  before.value_or(QByteArray()) + "[Visible]\nVisible au demarrage=False\n");
    }
}

TEST_F(WindowStorageTest, DestructionSavesOnlyWhenNothingWasSavedSinceTheLastRestore)
{
    Window w(dir.path());
    w.readStartSettings();
    w.storage.restore();
    w.saveSettings();
    const QByteArray saved = readBytes(path());
    // The line feed in front ties the match to a key that is exactly Visible at the start of a
    // line. A save at a close request stores 0.
    ASSERT_TRUE(saved.contains("\nVisible=0\n"));

    // Saved: the destruction leaves the file alone.
    w.model.hundredthsSlider.setValue(33);
    w.storage.saveOnDestroy();
    EXPECT_EQ(readBytes(path()), saved);

    // Shown again: the restore clears the flag and the destruction saves with Visible=1.
    w.storage.restore();
    w.model.hundredthsSlider.setValue(44);
    w.storage.saveOnDestroy();
    const QByteArray destroyed = readBytes(path());
    EXPECT_TRUE(destroyed.contains("\nVisible=1\n"));
    EXPECT_TRUE(destroyed.contains("\nRxSlider2_Value=44\n"));
    // That save counts as one: a further destruction leaves the file alone.
    w.model.hundredthsSlider.setValue(55);
    w.storage.saveOnDestroy();
    EXPECT_EQ(readBytes(path()), destroyed);

    // A later close writes Visible=0 again.
    w.saveSettings();
    EXPECT_TRUE(readBytes(path()).contains("\nVisible=0\n"));
}

TEST_F(WindowStorageTest, EveryShowReadsTheFileAgain)
{
    Window w(dir.path());
    w.readStartSettings();
    w.storage.restore();
    // The scale goes first, because it moves the slider's limits: 5432 would not fit under the
    // starting maximum of 100.
    w.model.scaleChoice.setItemIndex(2);
    w.model.unitsSlider.setValue(5432);
    w.saveSettings();

    // Edited while the window is hidden.
    QByteArray text = readBytes(path());
    // QByteArray::replace changes nothing when the text is not found, so both edits rely on the
    // save having written 5432 and Cents. If it had not, the checks after the restore would fail.
    text.replace("RxSlider1_Value=5432", "RxSlider1_Value=6000");
    text.replace("Label4_Caption=Cents", "Label4_Caption=Pennies");
    writeBytes(path(), text);

    // Moves the slider away from both 5432 and 6000, so that the value checked next has to come
    // from the file.
    w.model.unitsSlider.setValue(1001);
    w.storage.restore();
    EXPECT_EQ(w.restoreHandlerRuns, 2);
    EXPECT_EQ(w.model.unitsSlider.value(), 6000);
    EXPECT_EQ(w.model.hundredthsName, QStringLiteral("Pennies"));
    EXPECT_EQ(w.model.eurosAmount.caption, QStringLiteral("6 000,00"));

    // A fresh window on the same file gets back what the last save left.
    Window again(dir.path());
    again.readStartSettings();
    again.storage.restore();
    EXPECT_EQ(again.model.scaleChoice.itemIndex(), 2);
    // 1001 is the lower limit of scale 2. No save followed the edit, so 6000 is the edited number
    // read from disk once more.
    EXPECT_EQ(again.model.unitsSlider.minValue(), 1001);
    EXPECT_EQ(again.model.unitsSlider.value(), 6000);
    EXPECT_EQ(again.model.eurosAmount.caption, QStringLiteral("6 000,00"));
}

TEST_F(WindowStorageTest, AMinimisedApplicationIsSavedAsShowCmd2)
{
    writeBytes(path(), "[Tarvix]\nShowCmd=1\nEdit1_Text=6,55957\n");
    Window w(dir.path());
    w.readStartSettings();
    w.storage.restore();
    // Set after the restore, because it is the state at the time of the save that has to reach the
    // file.
    w.host.applicationMinimised = 1;  // by the window manager
    w.saveSettings();
    // ShowCmd was the first key of its section and still is, so its value is replaced in place and
    // not added at the end.
    EXPECT_TRUE(readBytes(path()).startsWith("[Tarvix]\nShowCmd=2\n"))
        << readBytes(path()).toStdString();
}

// A file past the size read whole is never rewritten, and the box says why.
TEST_F(WindowStorageTest, AFileTooLargeToSaveIsReportedAsSuch)
{
    // One long line of semicolons, a comment in an INI file, takes the file 10 bytes past the
    // limit: 9 for the header line and 1 for the last line feed.
    const QByteArray huge = "[Tarvix]\n" + QByteArray(ProfileDocument::maxBytes, ';') + '\n';
    writeBytes(path(), huge);
    Window w(dir.path());
    w.readStartSettings();
    w.storage.restore();
    // Caught by hand because the message is checked too. ADD_FAILURE records a failure without
    // throwing, so a save that reports nothing still lets the remaining checks run.
    try {
        w.storage.save();
        ADD_FAILURE() << "the save reported nothing";
    } catch (const ProgramError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral(u"Ne peut \u00e9crire dans %1 : le fichier d\u00e9passe 16 Mio")
                      .arg(path()));
    }
    // Nothing saved: the destruction tries again, and fails the same way.
    EXPECT_THROW(w.storage.saveOnDestroy(), ProgramError);
    EXPECT_EQ(readBytes(path()), huge);
}

TEST_F(WindowStorageTest, AnUnwritableFileIsReportedAtEverySaveAndVisibleFailsSilently)
{
    struct Case {
        const char* name;
        bool fileExists;   // otherwise the folder is read-only and holds no file
        bool throughLink;  // tarvelle.ini is a link to the file, which the report names
    };
    for (const Case c : {Case{"read-only file", true, false},
                         Case{"read-only folder without a file", false, false},
                         Case{"link to a read-only file", true, true}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("tarvelle.ini"));
        // A link can be made before its target exists. The relative target is resolved from the
        // folder that holds the link, so it means the kept folder just created.
        if (c.throughLink) {
            ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("kept")));
            ASSERT_TRUE(QFile::link(QStringLiteral("kept/target.ini"), file));
        }
        const QString target =
            c.throughLink ? folder.filePath(QStringLiteral("kept/target.ini")) : file;
        if (c.fileExists)
            writeBytes(target, "[Visible]\nVisible au demarrage=True\n");
        const QByteArray before = readBytes(file);

        Window w(folder.path());
        w.readStartSettings();
        // Made once the file is written and before the first save. Declared after folder, it is
        // destroyed ahead of it, so before the temporary folder is removed. Where there is no file
        // the folder itself is guarded, because creating one needs write access there.
        const ReadOnlyGuard guard(c.fileExists ? target : folder.path());
        // An account such as root can write in spite of read-only permissions, and then no save
        // would fail. The skip returns from the whole test, so the cases that follow are not run
        // either.
        if (!guard.active())
            GTEST_SKIP() << guard.reason.toStdString();
        w.showAtStart = false;
        // Never shown, the window has only "Visible au demarrage" to save, whose failure is silent.
        EXPECT_NO_THROW(w.saveSettings());
        // From here on a save includes the section Tarvix, so the same failure is now reported as
        // an exception.
        w.storage.restore();
        try {
            w.saveSettings();
            ADD_FAILURE() << "the save reported nothing";
        } catch (const ProgramError& error) {
            EXPECT_EQ(error.message(), QStringLiteral(u"Ne peut \u00e9crire dans ") + target);
        }
        // Nothing saved: the destruction tries again, and a failed try is no save either.
        EXPECT_THROW(w.storage.saveOnDestroy(), ProgramError);
        EXPECT_THROW(w.storage.saveOnDestroy(), ProgramError);
        EXPECT_EQ(readBytes(file), before);
        // A failed save must not leave a new file in the folder, nor put a plain file in place of
        // the link.
        EXPECT_EQ(QFile::exists(file), c.fileExists);
        EXPECT_EQ(QFileInfo(file).isSymLink(), c.throughLink);
    }
}

TEST_F(WindowStorageTest, AWindowsWrittenFileKeepsEverythingElse)
{
    QByteArray original = readBytes(fixture("windows_written.ini"));
    writeBytes(path(), original);
    Window w(dir.path());
    // Set before the restore, whose recompute formats the amounts with these separators: the
    // no-break space then splits the thousands of 1 001,000.
    w.window.current = Separators{u',', u'\u00A0'};
    w.host.screen = QSize(1280, 1024);
    // Same 433 × 234 size but another place than the one in the file, so the 295 and 501 checked
    // after the restore cannot be left over from the host.
    w.host.current.normal[0] = 0;
    w.host.current.normal[1] = 0;
    w.host.current.normal[2] = 433;
    w.host.current.normal[3] = 234;
    w.readStartSettings();
    EXPECT_FALSE(w.showAtStart);
    w.storage.restore();

    // Plain keys, since this screen size has no suffixed ones.
    EXPECT_EQ(w.host.current.normal[0], 295);
    EXPECT_EQ(w.host.current.normal[3], 501);
    EXPECT_EQ(w.host.minimisedLeft, 1);
    EXPECT_EQ(w.model.currencyChoice.itemIndex(), 0);
    EXPECT_EQ(w.model.scaleChoice.itemIndex(), 2);
    EXPECT_EQ(w.model.unitsSlider.increment(), 10);
    EXPECT_EQ(w.model.unitsSlider.value(), 1001);
    EXPECT_EQ(w.model.unitsName, QStringLiteral("Francs"));
    EXPECT_EQ(w.model.maskText, QStringLiteral("0.000"));
    EXPECT_EQ(w.model.francsAmount.caption, QStringLiteral(u"1\u00A0001,000"));
    EXPECT_EQ(w.model.eurosAmount.caption, QStringLiteral("152,601"));

    // The user moves the sliders and the window, ticks "Visible Démarrage" and closes.
    w.model.unitsSlider.setValue(1500);
    w.model.hundredthsSlider.setValue(25);
    // The window moves without changing size: 856 - 423 = 433 and 629 - 395 = 234.
    w.host.current.normal[0] = 423;
    w.host.current.normal[1] = 395;
    w.host.current.normal[2] = 856;
    w.host.current.normal[3] = 629;
    w.showAtStart = true;
    w.saveSettings();

    // What a save of the same values without the recompute left, with the amounts recomputed.
    QByteArray expected = readBytes(fixture("windows_written_saved.ini"));
    // The single byte A0 is the no-break space in the file's one-byte encoding, which the save has
    // to keep. The literals are split after it because a hexadecimal escape would take in the
    // digits that follow.
    expected.replace("Label2_Caption=1\xA0"
                     "000,000",
                     "Label2_Caption=1\xA0"
                     "500,250");
    expected.replace("Label1_Caption=152,449", "Label1_Caption=228,712");
    // Compared byte for byte, so the other sections and keys, their order and the line ends have
    // to come through the save unchanged.
    EXPECT_EQ(readBytes(path()), expected);
}
