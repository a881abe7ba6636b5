// The main window as a user meets it on a first run: where it opens, and how its sliders and
// decimals change the amounts, read back through the copy keys.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "tests/e2e/journey.h"

namespace e2e {
namespace {

using WindowJourney = JourneyTest;
E2E_SUITE_RUN(WindowJourney, {.timeout = 45s});

// Reads a French amount ("1234,56") as a number.
double amount(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return std::stod(text);
}

TEST_F(WindowJourney, FirstRunOpensCentredWithTheDefaultRateAndZeroAmounts)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    EXPECT_EQ(desktop().title(*window), "Tarvelle");

    // The outer frame (title bar and borders included) sits in the middle of the 1024 x 768 screen.
    const Geometry outer = outerGeometry(*window);
    EXPECT_GT(outer.height, desktop().geometry(*window).height);
    EXPECT_NEAR(outer.x, (1024 - outer.width) / 2, 2);
    EXPECT_NEAR(outer.y, (768 - outer.height) / 2, 2);

    EXPECT_EQ(francs(*window), "0,00");
    EXPECT_EQ(euros(*window), "0,00");
    EXPECT_EQ(rate(*window), "6,55957");
}

// Reading a picture through the toolkit loads every image-format plugin of the system, and a vector
// picture its drawing library: the window, its icon and its tray icon are drawn without either.
TEST_F(WindowJourney, ShowingTheWindowReadsNoPictureFile)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    std::ifstream maps("/proc/" + std::to_string(program().pid()) + "/maps");
    ASSERT_TRUE(maps) << "no memory map for the program";
    std::string line;
    while (std::getline(maps, line)) {
        EXPECT_EQ(line.find("/imageformats/"), std::string::npos) << line;
        EXPECT_EQ(line.find("libQt6Svg"), std::string::npos) << line;
    }
}

TEST_F(WindowJourney, KeysOnTheFocusedUnitsSliderMoveTheAmount)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    // Euros are converted on a first run; the units slider has the focus, on 0 of 0..100.
    struct Step {
        const char* key;
        const char* euros;
        const char* francs;
    };
    for (const Step& step : {Step{"Right", "1,00", "6,56"}, Step{"Right", "2,00", "13,12"},
                             Step{"End", "100,00", "655,96"}, Step{"Right", "100,00", "655,96"},
                             Step{"Left", "99,00", "649,40"}, Step{"Home", "0,00", "0,00"},
                             Step{"Left", "0,00", "0,00"}}) {
        desktop().sendKeys(*window, {step.key});
        EXPECT_EQ(euros(*window), step.euros) << step.key;
        EXPECT_EQ(francs(*window), step.francs) << step.key;
    }
}

TEST_F(WindowJourney, DraggingTheUnitsThumbChangesTheAmountLive)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    const Geometry slider = place(*window, controls::unitsSlider("Euros"));
    const Point lowest = thumbAtLowestOf(slider);
    const Point highest = thumbAtHighestOf(slider);
    const Point middle{(lowest.x + highest.x) / 2, lowest.y};
    desktop().drag(lowest, middle);

    // Halfway along the rail is about 50 euros; the francs follow at the default rate.
    const double dropped = amount(euros(*window));
    EXPECT_NEAR(dropped, 50, 2);
    EXPECT_EQ(dropped, std::floor(dropped));  // whole units: the hundredths slider did not move
    EXPECT_NEAR(amount(francs(*window)), dropped * 6.55957, 0.005);

    // Dragged on to the end of the rail, and past it: the maximum.
    desktop().drag(middle, {highest.x + 30, highest.y});
    EXPECT_EQ(euros(*window), "100,00");
    EXPECT_EQ(francs(*window), "655,96");
}

TEST_F(WindowJourney, DecimalsUpArrowThreeTimesShowsFiveDecimals)
{
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    desktop().sendKeys(*window, {"End"});
    for (const char* expected : {"100,000", "100,0000", "100,00000", "100,00000"}) {
        click(*window, controls::decimals, upperHalfOf);
        EXPECT_EQ(euros(*window), expected);
    }
    EXPECT_EQ(francs(*window), "655,95700");
    click(*window, controls::decimals, lowerHalfOf);
    EXPECT_EQ(francs(*window), "655,9570");
}

}  // namespace
}  // namespace e2e
