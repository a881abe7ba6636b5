// A locale whose separators have no Windows-1252 byte: the settings file goes to UTF-8, so the rate
// comes back exactly and the next start shows no rate message.
#include "tests/common/library_symbols.h"
#include "tests/common/required_locale.h"
#include "tests/e2e/journey.h"

namespace e2e {
namespace {

using LocaleJourney = JourneyTest;
E2E_SUITE_RUN(LocaleJourney, {.timeout = 45s});

TEST_F(LocaleJourney, ArabicSeparatorsComeBackFromTheSettingsFile)
{
    // The build makes the locale beside the French one; the program inherits LOCPATH. Pashto
    // writes numbers with the Arabic decimal separator.
    ASSERT_TRUE(hasLocale("ps_AF.UTF-8"))
        << "the ps_AF.UTF-8 locale is missing (LOCPATH=" << localeFolder() << ")";
    ASSERT_EQ(librarySymbols("ps_AF.UTF-8").decimal, L"\u066B");
    const EnvOverrides arabic = {{"LANG", "ps_AF.UTF-8"}, {"LC_ALL", "ps_AF.UTF-8"}};
    const std::string defaultRate = "6\u066B"
                                    "55957";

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

// The plain C locale, all a fresh machine has: the window comes up in it with the rate in its
// format and not a word on standard error (the toolkit wants UTF-8 for characters there).
TEST_F(LocaleJourney, ThePlainLocaleShowsTheWindowAndSaysNothing)
{
    program().start({{"LC_ALL", "C"}});
    const auto window = waitForMainWindow(10s);
    ASSERT_TRUE(window) << program().output();
    EXPECT_EQ(rate(*window), "6.55957");
    EXPECT_EQ(program().output(), "");
}

}  // namespace
}  // namespace e2e
