/*
 * Gives each test a desktop of its own and clears it away afterwards. SetUp starts the session and
 * the desktop on it; the program under test, with its bus and control finder where the test wants
 * them, is made on the first call of program(). TearDown saves what a failed test left to see,
 * then takes the parts down from the last made to the first, since the later ones use the earlier.
 */
#include "tests/e2e/e2e_fixture.h"

#include "tests/common/required_locale.h"

#include <algorithm>
#include <iostream>

namespace e2e {
namespace {

// The program runs in French in the journeys, as its users' regional settings.
[[maybe_unused]] const auto* const french =
    ::testing::AddGlobalTestEnvironment(new RequiredLocale("fr_FR.UTF-8"));

}  // namespace

void E2eTest::SetUp()
{
    session_.emplace(sessionSetup());
    desktop_.emplace(*session_);
}

void E2eTest::TearDown()
{
    // session_ is empty when starting it threw in SetUp; there is no screen or log folder to save
    // from then.
    if (HasFailure() && session_)
        saveArtifacts();
    program_.reset();
    controls_.reset();
    controlsBus_.reset();
    desktop_.reset();
    session_.reset();
}

ProgramUnderTest& E2eTest::program(const std::filesystem::path& binary)
{
    // Later calls return the program made first, whatever binary they name.
    if (!program_) {
        program_.emplace(*session_, session_->tempDir() / "app", binary);
        if (findsControls()) {
            EnvOverrides env = ControlFinder::programEnvironment();
            env.emplace_back("DBUS_SESSION_BUS_ADDRESS", controlsBus_.emplace(*session_).address());
            program_->setEnvironment(env);
            controls_.emplace(*session_);
        }
    }
    return *program_;
}

std::filesystem::path E2eTest::artifactsDir()
{
    return E2E_ARTIFACTS_DIR;
}

std::string E2eTest::testName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names: "Sizes/Tray.Click/0" becomes
    // "Sizes_Tray.Click_0".
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

void E2eTest::saveArtifacts()
{
    const auto dir = artifactsDir();
    // Takes the errors of the file calls given it, so that a failed copy does not throw out of
    // TearDown.
    std::error_code error;
    std::filesystem::create_directories(dir / testName(), error);
    const auto picture = dir / (testName() + ".png");
    if (desktop_->screenshot(picture)) {
        std::cerr << "screenshot: " << picture.string() << '\n';
    }
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(session_->tempDir(), error)) {
        if (entry.path().extension() == ".log" || entry.path().extension() == ".ini") {
            std::filesystem::copy_file(entry.path(), dir / testName() / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
    }
}

}  // namespace e2e
