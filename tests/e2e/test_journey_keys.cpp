// The keyboard shortcuts as a user presses them, on a window restored from a prepared settings
// file: the three copies read back from the clipboard, the coarse slider steps, the help key.
#include "tests/e2e/journey.h"

namespace e2e {
namespace {

using KeysJourney = JourneyTest;
E2E_SUITE_RUN(KeysJourney, {.timeout = 45s});

const std::string& g = kGroup;

struct CopyCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string francs;    // Ctrl+F: no thousands separator
    std::string euros;     // Ctrl+E: no thousands separator
    std::string sentence;  // Ctrl+D: as displayed, the converted amount first
};

TEST_F(KeysJourney, CopyKeysPutTheAmountsAndTheSentenceOnTheClipboard)
{
    const CopyCase cases[] = {
        {"euros 95",
         {{"RxSlider1_Value", "95"}},
         "623,16",
         "95,00",
         "95,00 Euro(s) = 623,16 Franc(s)"},
        {"euros 1 000,50",
         {{"RadioGroup2_ItemIndex", "1"},
          {"RxSlider1_MinValue", "101"},
          {"RxSlider1_MaxValue", "1000"},
          {"RxSlider1_Value", "1000"},
          {"RxSlider2_Value", "50"}},
         "6562,85",
         "1000,50",
         "1" + g + "000,50 Euro(s) = 6" + g + "562,85 Franc(s)"},
        {"francs 1 234,56",
         {{"RadioGroup1_ItemIndex", "0"},
          {"Label3_Caption", "Francs"},
          {"Label4_Caption", "Centimes"},
          {"RadioGroup2_ItemIndex", "2"},
          {"RxSlider1_MinValue", "1001"},
          {"RxSlider1_MaxValue", "10000"},
          {"RxSlider1_Value", "1234"},
          {"RxSlider2_Value", "56"}},
         "1234,56",
         "188,21",
         "1" + g + "234,56 Franc(s) = 188,21 Euro(s)"},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        program().stop();
        writeSettings(savedSettings(c.settings));
        const auto window = startShown();
        ASSERT_TRUE(window) << program().output();
        EXPECT_EQ(francs(*window), c.francs);
        EXPECT_EQ(euros(*window), c.euros);
        EXPECT_EQ(sentence(*window), c.sentence);
    }
    // The copy keys work from whichever control has the focus, the rate edit too.
    const auto window = mainWindow();
    ASSERT_TRUE(window);
    click(*window, controls::rateEdit);
    EXPECT_EQ(francs(*window), "1234,56");
}

TEST_F(KeysJourney, CoarseStepsMoveTheUnitsSliderOnlyWithinItsBounds)
{
    writeSettings(savedSettings({{"RxSlider1_Value", "95"}}));
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    struct Step {
        std::vector<std::string> keys;
        const char* euros;
    };
    const Step steps[] = {
        {{"alt+Right"}, "95,00"},  // 105 would pass 100: ignored, not clamped
        {{"Left", "Left", "Left", "Left", "Left"}, "90,00"},  // the slider's own fine steps
        {{"alt+Right"}, "100,00"},                            // a target on the bound passes
        {{"alt+Left"}, "90,00"},
        {{"Home"}, "0,00"},
        {{"shift+Right"}, "0,00"},  // +1 000 and +10 000 never fit 0..100
        {{"ctrl+shift+Right"}, "0,00"},
        {{"ctrl+alt+Right"}, "0,00"},  // no other set of modifiers acts
        {{"ctrl+Right"}, "100,00"},
        {{"ctrl+Right"}, "100,00"},
        {{"ctrl+Left"}, "0,00"},
    };
    for (const Step& step : steps) {
        desktop().sendKeys(*window, step.keys);
        EXPECT_EQ(euros(*window), step.euros) << step.keys.front();
    }
    EXPECT_EQ(francs(*window), "0,00");
}

TEST_F(KeysJourney, AltStepsTheHundredthsSliderByTen)
{
    writeSettings(savedSettings({{"RxSlider1_Value", "95"}, {"RxSlider2_Value", "85"}}));
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    desktop().sendKeys(*window, {"Tab"});  // from the units slider to the hundredths slider
    const std::pair<const char*, const char*> steps[] = {
        {"alt+Right", "95,95"},  {"alt+Right", "95,95"},  // 105 hundredths would pass 99
        {"ctrl+Right", "95,95"},                          // only Alt steps the hundredths
        {"Right", "95,96"},      {"alt+Left", "95,86"},  {"Home", "95,00"}, {"alt+Left", "95,00"},
    };
    for (const auto& [key, expected] : steps) {
        desktop().sendKeys(*window, {key});
        EXPECT_EQ(euros(*window), expected) << key;
    }
}

TEST_F(KeysJourney, F1OpensTheHelpAndEscapeClosesIt)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    for (const char* key : {"F1", "shift+F1"}) {
        desktop().sendKeys(*window, {key});
        const auto help = waitForHelp();
        ASSERT_TRUE(help) << key;
        EXPECT_EQ(desktop().title(*help), "Aide de Tarvelle");
        desktop().sendKeys(*help, {"Escape"});
        EXPECT_TRUE(desktop().waitForNoWindow("^Aide de Tarvelle$")) << key;
    }
    // The units slider kept the focus through the help: the arrows still move it.
    desktop().sendKeys(*window, {"Right"});
    EXPECT_EQ(euros(*window), "1,00");
}

// A line edit on X11 deletes with Ctrl+D and goes to the end of the line with Ctrl+E: in the rate
// field these keys only copy, and the cursor and the selection stay where they were.
TEST_F(KeysJourney, CopyKeysInTheRateFieldLeaveItAsItWas)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    click(*window, controls::rateEdit);
    desktop().sendKeys(*window, {"Home"});
    EXPECT_EQ(sentence(*window), "0,00 Euro(s) = 0,00 Franc(s)");
    EXPECT_EQ(euros(*window), "0,00");
    EXPECT_EQ(francs(*window), "0,00");
    desktop().typeText("9");  // where the cursor still is: before the first digit
    EXPECT_EQ(rate(*window), "96,55957");

    // The whole rate selected, as the copy of it leaves it: Ctrl+D must not delete the selection.
    EXPECT_EQ(sentence(*window), "0,00 Euro(s) = 0,00 Franc(s)");
    desktop().pressKeys({"ctrl+c"});
    EXPECT_EQ(desktop().clipboard(), "96,55957");
}

// A letter alone reaches the underlined caption when the focus is on a control that takes no
// typed text; in the rate field it is typed.
TEST_F(KeysJourney, LettersAloneReachTheCaptionsOutsideTheRateField)
{
    const auto window = startShown();  // the units slider has the focus
    ASSERT_TRUE(window) << program().output();
    desktop().sendKeys(*window, {"f"});  // "&Franc"
    EXPECT_TRUE(copyBecomes(*window, "ctrl+d", "0,00 Franc(s) = 0,00 Euro(s)"));
    desktop().sendKeys(*window, {"e"});  // "&Euro"
    EXPECT_TRUE(copyBecomes(*window, "ctrl+d", "0,00 Euro(s) = 0,00 Franc(s)"));

    click(*window, controls::rateEdit);
    desktop().sendKeys(*window, {"End", "f", "BackSpace", "f"});
    EXPECT_EQ(sentence(*window), "0,00 Euro(s) = 0,00 Franc(s)");
    EXPECT_EQ(rate(*window), "6,55957f");
    desktop().sendKeys(*window, {"End", "BackSpace", "Tab"});  // on to the help button

    desktop().sendKeys(*window, {"q"});  // "&Quitter" hides the window and saves
    ASSERT_TRUE(waitForMainWindowGone());
    EXPECT_TRUE(waitForSetting("Tarvix", "RadioGroup1_ItemIndex", "1"));
    EXPECT_EQ(setting("Tarvix", "Edit1_Text"), "6,55957");
    EXPECT_TRUE(program().running());
}

}  // namespace
}  // namespace e2e
