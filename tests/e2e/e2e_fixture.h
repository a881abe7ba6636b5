#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/controls.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/session_bus.h"
#include "tests/e2e/suite_run.h"
#include "tests/e2e/x_session.h"

namespace e2e {

// One fresh desktop per test. When the test has failed, TearDown saves a screenshot (taken while
// the program still runs) and every log of the session into e2e-artifacts/<suite>.<test>*.
class E2eTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Whether the test's desktop has a notification area.
    virtual bool withTray() const { return true; }
    // What runs on the test's X server before the test starts: by default the window manager,
    // with trayer when withTray().
    virtual SessionSetup sessionSetup() const
    {
        return withTray() ? SessionSetup::WindowManagerAndTray : SessionSetup::WindowManager;
    }
    // Whether the program serves its accessibility tree, where the test finds its controls
    // (controls()); it then has a session bus of the test's own unless the test gives it another.
    // Not for tests that bring a desktop's accessibility bus and its switch.
    virtual bool findsControls() const { return false; }
    void TearDown() override;

    XSession& session() { return *session_; }
    Desktop& desktop() { return *desktop_; }
    // The program, copied into <session temp>/app on first use; stopped before the desktop goes.
    ProgramUnderTest&
    program(const std::filesystem::path& binary = ProgramUnderTest::defaultBinary());
    // Made with the program's copy, when findsControls().
    ControlFinder& controls() { return *controls_; }

    static std::filesystem::path artifactsDir();
    // "<suite>.<test>" of the running test, usable as a file name.
    static std::string testName();
    void saveArtifacts();

private:
    std::optional<XSession> session_;
    std::optional<Desktop> desktop_;
    std::optional<SessionBus> controlsBus_;
    std::optional<ControlFinder> controls_;
    std::optional<ProgramUnderTest> program_;
};

}  // namespace e2e
