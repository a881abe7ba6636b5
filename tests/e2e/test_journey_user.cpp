// One user's whole session, from the first run to ending from the tray: converting, every scale,
// the decimals, a mistyped rate, hiding, help, and a restart that brings everything back.
#include "tests/e2e/journey.h"

namespace e2e {
namespace {

using UserJourney = JourneyTest;
E2E_SUITE_RUN(UserJourney, {.timeout = 45s});

TEST_F(UserJourney, FromFirstRunToClosingFromTheTray)
{
    auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    const auto icon = desktop().waitForTrayIcon(program().pid());
    ASSERT_TRUE(icon) << program().output();

    // 100 francs are 15,24 euros.
    click(*window, controls::franc);
    // The slider takes the focus.
    click(*window, controls::unitsSlider("Francs"), thumbAtLowestOf);
    desktop().sendKeys(*window, {"End"});
    EXPECT_EQ(francs(*window), "100,00");
    EXPECT_EQ(euros(*window), "15,24");

    // Euros now, through every scale: each starts at its lowest value.
    desktop().sendKeys(*window, {"alt+e"});
    EXPECT_TRUE(copyBecomes(*window, "ctrl+e", "0,00"));
    const std::pair<int, const char*> scales[] = {
        {1, "101,00"}, {2, "1001,00"}, {3, "10001,00"}, {4, "100001,00"}};
    for (const auto& [item, expected] : scales) {
        click(*window, controls::scaleItem(item));
        EXPECT_EQ(euros(*window), expected) << "scale " << item;
    }
    EXPECT_EQ(francs(*window), "655963,56");
    EXPECT_EQ(sentence(*window),
              "100" + kGroup + "001,00 Euro(s) = 655" + kGroup + "963,56 Franc(s)");

    // Five decimals, then back to two.
    for (int step = 0; step < 3; ++step)
        click(*window, controls::decimals, upperHalfOf);
    EXPECT_EQ(francs(*window), "655963,55957");
    for (int step = 0; step < 3; ++step)
        click(*window, controls::decimals, lowerHalfOf);
    EXPECT_EQ(francs(*window), "655963,56");

    // A rate that is not a number is reported at the next recompute and replaced by the default.
    typeRate(*window, "abc");
    click(*window, controls::scaleItem(0));
    const auto message = waitForMessageBox();
    ASSERT_TRUE(message) << "no rate message";
    EXPECT_EQ(desktop().title(*message), "Tarvelle");
    desktop().sendKeys(*message, {"Return"});
    EXPECT_TRUE(waitUntil([&] { return !isShown(*message); }, 5s));
    EXPECT_EQ(rate(*window), "6,55957");
    click(*window, controls::unitsSlider("Euros"), thumbAtLowestOf);
    desktop().sendKeys(*window, {"End", "Left"});
    EXPECT_EQ(euros(*window), "99,00");
    EXPECT_EQ(francs(*window), "649,40");

    // Hidden and shown again from the tray: the same amounts.
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());
    ASSERT_TRUE(chooseTrayEntry(*icon, 0));
    window = waitForMainWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(euros(*window), "99,00");

    desktop().sendKeys(*window, {"F1"});
    const auto help = waitForHelp();
    ASSERT_TRUE(help);
    desktop().sendKeys(*help, {"Escape"});
    EXPECT_TRUE(desktop().waitForNoWindow("^Aide de Tarvelle$"));

    // Closed, and the program started again: everything as it was left.
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForMainWindowGone());
    program().stop();
    window = startShown();
    ASSERT_TRUE(window) << program().output();
    EXPECT_EQ(euros(*window), "99,00");
    EXPECT_EQ(francs(*window), "649,40");
    EXPECT_EQ(rate(*window), "6,55957");
    EXPECT_EQ(setting("Tarvix", "RadioGroup1_ItemIndex"), "1");
    EXPECT_EQ(setting("Tarvix", "RadioGroup2_ItemIndex"), "0");
    EXPECT_EQ(setting("Tarvix", "decim_Tag"), "2");

    const auto newIcon = desktop().waitForTrayIcon(program().pid());
    ASSERT_TRUE(newIcon);
    ASSERT_TRUE(chooseTrayEntry(*newIcon, 1));  // "&Fermer"
    EXPECT_EQ(program().waitForExit(5s), 0);
    EXPECT_TRUE(waitForMainWindowGone());
    EXPECT_FALSE(desktop().findTrayIcon(program().pid()));
}

}  // namespace
}  // namespace e2e
