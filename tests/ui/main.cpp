#include "tests/common/required_locale.h"
#include "tests/ui/modal_watch.h"
#include "ui/widgets/accessible_factory.h"
#include "ui/window/main_window_accessible.h"

#include <QApplication>

#include <gtest/gtest.h>

// The widget tests need one application object for the whole run, and no display: test discovery
// at build time runs this program without the test environment, so offscreen is the default.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // French regional settings for every run, whatever the machine's: decimal comma, narrow
    // no-break space.
    qputenv("LC_ALL", "fr_FR.UTF-8");
    qputenv("LANG", "fr_FR.UTF-8");
    QApplication app(argc, argv);
    installAccessibleInterfaces();
    installMainWindowAccessible();
    // Far longer than any test keeps a box up, and well within the run's time-out (CMakeLists.txt).
    ModalWatch modalWatch(std::chrono::seconds(15));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new RequiredLocale("fr_FR.UTF-8"));
    return RUN_ALL_TESTS();
}
