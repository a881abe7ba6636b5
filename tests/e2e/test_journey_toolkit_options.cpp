// Qt's own options on the command line reach the window, as they do for any Qt program.
#include "tests/e2e/journey.h"

namespace e2e {
namespace {

class ToolkitOptionsJourney : public JourneyTest {
protected:
    // The "Monnaie" group as drawn on the screen once its picture stops changing: its radio
    // buttons are the style's own drawing. Empty when the window does not show or settle.
    std::string drawnCurrencyGroup(const EnvOverrides& env, const std::vector<std::string>& args)
    {
        program().start(env, args);
        const auto window = waitForMainWindow(10s);
        if (!window)
            return {};
        const auto picture = session().tempDir() / "window.png";
        const auto grab = [&]() -> std::string {
            if (!session()
                     .run({"import", "-display", session().display(), "-window",
                           std::to_string(*window), picture.string()},
                          15s)
                     .ok())
                return {};
            return session()
                .run({"convert", picture.string(), "-crop", "150x60+4+12", "+repage", "rgb:-"})
                .out;
        };
        std::string previous;
        std::string current = grab();
        // Two grabs in a row that agree: the window is drawn, not being drawn.
        const bool settled = waitUntil(
            [&] {
                previous = current;
                current = grab();
                return !current.empty() && current == previous;
            },
            10s, 200ms);
        program().stop();
        return settled ? current : std::string();
    }
};
E2E_SUITE_RUN(ToolkitOptionsJourney, {.timeout = 45s});

TEST_F(ToolkitOptionsJourney, StyleOptionDrawsTheWindowAsTheStyleVariableDoes)
{
    const std::string byOption = drawnCurrencyGroup(french(), {"-style", "windows"});
    ASSERT_FALSE(byOption.empty()) << "no window with -style windows\n" << program().output();
    EnvOverrides windowsStyle = french();
    windowsStyle.push_back({"QT_STYLE_OVERRIDE", "windows"});
    const std::string byVariable = drawnCurrencyGroup(windowsStyle, {});
    ASSERT_FALSE(byVariable.empty()) << program().output();
    const std::string usual = drawnCurrencyGroup(french(), {});
    ASSERT_FALSE(usual.empty()) << program().output();

    EXPECT_EQ(byOption, byVariable) << "-style windows does not draw as QT_STYLE_OVERRIDE=windows";
    EXPECT_NE(byOption, usual) << "-style windows draws as the usual style";
}

}  // namespace
}  // namespace e2e
