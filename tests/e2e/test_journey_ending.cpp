// Ending on a termination signal whatever box is open: the program saves what it can, takes its
// icon away and ends at once with status 0; an error met on the way goes to stderr, not to a box.
#include <signal.h>

#include <chrono>
#include <cstring>

#include "tests/common/immutable_file.h"
#include "tests/e2e/journey.h"

namespace e2e {
namespace {

enum class OpenBox { RateMessage, Help, ErrorBox };

struct EndingCase {
    OpenBox box;
    int signal;
    const char* name;
};

void PrintTo(const EndingCase& c, std::ostream* os)
{
    const char* const boxes[] = {"the rate message", "the help window", "an error box"};
    *os << "SIG" << sigabbrev_np(c.signal) << " while " << boxes[static_cast<int>(c.box)]
        << " is open";
}

class EndingJourney : public JourneyTest, public ::testing::WithParamInterface<EndingCase> {
protected:
    // Sends the signal and waits for the end; the time it took is recorded with the test.
    std::optional<int> signalAndWait(int signal)
    {
        const auto sent = std::chrono::steady_clock::now();
        if (kill(program().pid(), signal) != 0)
            return std::nullopt;
        const auto status = program().waitForExit(3s);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - sent);
        RecordProperty("exit_ms", static_cast<int>(took.count()));
        return status;
    }
};
E2E_SUITE_RUN(EndingJourney, {.timeout = 45s});

TEST_P(EndingJourney, SignalSavesAndEndsAtOnceWhateverBoxIsOpen)
{
    const EndingCase& c = GetParam();
    std::optional<ImmutableFile> readOnly;
    switch (c.box) {
    case OpenBox::RateMessage: {
        // The rate message shows while the window is restored at start, before the main loop runs.
        writeSettings(savedSettings({{"Edit1_Text", "abc"}, {"RxSlider1_Value", "42"}}));
        program().start(french());
        ASSERT_TRUE(waitForMessageBox()) << program().output();
        ASSERT_TRUE(desktop().waitForTrayIcon(program().pid()));
        std::filesystem::remove(program().settingsFile());  // so that what the ending saves is seen
        break;
    }
    case OpenBox::Help: {
        writeSettings(savedSettings({{"RxSlider1_Value", "42"}}));
        const auto window = startShown();
        ASSERT_TRUE(window) << program().output();
        desktop().sendKeys(*window, {"End", "F1"});
        ASSERT_TRUE(waitForHelp());
        std::filesystem::remove(program().settingsFile());
        break;
    }
    case OpenBox::ErrorBox: {
        writeSettings(savedSettings({{"RxSlider1_Value", "42"}}));
        readOnly.emplace(program().settingsFile());
        if (!readOnly->active())
            GTEST_SKIP() << "the file system refuses the immutable attribute";
        const auto window = startShown();
        ASSERT_TRUE(window) << program().output();
        desktop().sendKeys(*window, {"End"});
        desktop().closeWindow(*window);  // the save fails: the error box waits for an answer
        ASSERT_TRUE(waitForMessageBox()) << program().output();
        break;
    }
    }
    ASSERT_TRUE(desktop().findTrayIcon(program().pid()));

    EXPECT_EQ(signalAndWait(c.signal), 0) << program().output();
    EXPECT_FALSE(desktop().findTrayIcon(program().pid()));
    EXPECT_FALSE(mainWindow());
    switch (c.box) {
    case OpenBox::RateMessage:
        // Saved as the window held it: the rate was not yet replaced, the message not yet answered.
        EXPECT_EQ(setting("Tarvix", "Edit1_Text"), "abc") << settingsText();
        EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "42");
        EXPECT_EQ(setting("Visible", "Visible au demarrage"), "True");
        break;
    case OpenBox::Help:
        EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "100") << settingsText();
        EXPECT_EQ(setting("Visible", "Visible au demarrage"), "True");
        break;
    case OpenBox::ErrorBox:
        EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "42");
        EXPECT_NE(program().output().find("tarvelle\u00a0: Ne peut écrire dans "
                                          + program().settingsFile().string() + "."),
                  std::string::npos)
            << program().output();
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EndingJourney,
    ::testing::Values(EndingCase{OpenBox::RateMessage, SIGTERM, "RateMessageTerm"},
                      EndingCase{OpenBox::RateMessage, SIGHUP, "RateMessageHup"},
                      EndingCase{OpenBox::RateMessage, SIGINT, "RateMessageInt"},
                      EndingCase{OpenBox::Help, SIGTERM, "HelpTerm"},
                      EndingCase{OpenBox::Help, SIGHUP, "HelpHup"},
                      EndingCase{OpenBox::Help, SIGINT, "HelpInt"},
                      EndingCase{OpenBox::ErrorBox, SIGTERM, "ErrorBoxTerm"},
                      EndingCase{OpenBox::ErrorBox, SIGHUP, "ErrorBoxHup"},
                      EndingCase{OpenBox::ErrorBox, SIGINT, "ErrorBoxInt"}),
    [](const ::testing::TestParamInfo<EndingCase>& test) { return std::string(test.param.name); });

using EndingSignals = JourneyTest;
E2E_SUITE_RUN(EndingSignals, {.timeout = 45s});

// Before the save's error box could wait for an answer, and each further signal stacked another.
TEST_F(EndingSignals, RepeatedSignalsWithAnUnwritableFileEndAtOnceAndReportOnStderr)
{
    writeSettings(savedSettings());
    const ImmutableFile readOnly(program().settingsFile());
    if (!readOnly.active())
        GTEST_SKIP() << "the file system refuses the immutable attribute";
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    for (const int signal : {SIGTERM, SIGTERM, SIGHUP, SIGINT})
        ASSERT_EQ(kill(program().pid(), signal), 0);
    EXPECT_EQ(program().waitForExit(3s), 0) << program().output();
    EXPECT_NE(program().output().find("tarvelle\u00a0: Ne peut écrire dans "), std::string::npos)
        << program().output();
    EXPECT_FALSE(desktop().findTrayIcon(program().pid()));
}

}  // namespace
}  // namespace e2e
