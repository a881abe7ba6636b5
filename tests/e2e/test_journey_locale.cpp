// A locale whose separators have no Windows-1252 byte: the settings file goes to UTF-8, so the rate
// comes back exactly and the next start shows no rate message.
#include <filesystem>

#include "tests/e2e/journey.h"

namespace e2e {
namespace {

using LocaleJourney = JourneyTest;

TEST_F(LocaleJourney, ArabicSeparatorsComeBackFromTheSettingsFile)
{
    // The locale is made for the test alone, beside its desktop.
    const auto locales = session().tempDir() / "locales";
    std::filesystem::create_directories(locales);
    const CommandResult made = session().run(
        {"localedef", "-i", "ar_EG", "-f", "UTF-8", (locales / "ar_EG.UTF-8").string()}, 30s);
    ASSERT_TRUE(made.ok()) << "localedef could not make ar_EG.UTF-8";
    const EnvOverrides arabic = {
        {"LANG", "ar_EG.UTF-8"}, {"LC_ALL", "ar_EG.UTF-8"}, {"LOCPATH", locales.string()}};
    const std::string defaultRate = "6\u066B"
                                    "55957";  // the Arabic decimal separator

    program().start(arabic);
    auto window = waitForMainWindow(10s);
    ASSERT_TRUE(window) << program().output();
    EXPECT_EQ(rate(*window), defaultRate);
    desktop().closeWindow(*window);
    ASSERT_TRUE(waitForSetting("Tarvix", "Edit1_Text", defaultRate)) << settingsText();

    // Started again, the rate read back is usable: no message, the window shows at once.
    program().start(arabic);
    window = waitForMainWindow(10s);
    ASSERT_TRUE(window) << "no window: the start stopped at a rate message?\n" << settingsText();
    EXPECT_EQ(rate(*window), defaultRate);
    EXPECT_EQ(setting("Tarvix", "Edit1_Text"), defaultRate);
}

}  // namespace
}  // namespace e2e
