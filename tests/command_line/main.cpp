#include "tests/common/required_locale.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// QProcess wants an application object; nothing here needs a display.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The program runs in French, as the user's regional settings.
    ::testing::AddGlobalTestEnvironment(new RequiredLocale("fr_FR.UTF-8"));
    return RUN_ALL_TESTS();
}
