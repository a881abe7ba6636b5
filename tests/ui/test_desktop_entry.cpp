// The name compositors know the windows by: the installed desktop entry's, or the program's.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/desktop/desktop_entry.h"

namespace {

// Both XDG data variables point at empty temporary directories during a test, so a desktop entry
// installed on the machine cannot change the result.
class DesktopEntryName : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid() && system_.isValid());
        savedHome_ = qgetenv("XDG_DATA_HOME");
        savedDirs_ = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", home_.path().toUtf8());
        qputenv("XDG_DATA_DIRS", system_.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", savedHome_);
        qputenv("XDG_DATA_DIRS", savedDirs_);
    }
    // The file's name in lower case differs from the program's name, so the expected result tells
    // which of the two was used.
    static void install(const QTemporaryDir& where)
    {
        ASSERT_TRUE(QDir(where.path()).mkpath(QStringLiteral("applications")));
        QFile entry(where.filePath(QStringLiteral("applications/tarvelle.desktop")));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Tarvelle\nExec=tarvelle\n");
    }

    QTemporaryDir home_;
    QTemporaryDir system_;
    QByteArray savedHome_;
    QByteArray savedDirs_;
};

TEST_F(DesktopEntryName, WithoutAnInstalledEntryIsTheProgramsName)
{
    EXPECT_EQ(desktopEntryName(), QStringLiteral("Tarvelle"));
}

TEST_F(DesktopEntryName, WithAnEntryInstalledForAllOrForTheUserIsItsName)
{
    // Each pass puts an entry in one place while the other stays empty, so either variable is
    // shown to be enough alone.
    for (const char* variable : {"XDG_DATA_DIRS", "XDG_DATA_HOME"}) {
        const QByteArray empty = qgetenv(variable);
        QTemporaryDir installedThere;
        install(installedThere);
        qputenv(variable, installedThere.path().toUtf8());
        EXPECT_EQ(desktopEntryName(), QStringLiteral("tarvelle")) << variable;
        // Back to the fixture's empty directory, since installedThere is deleted at the end of
        // this pass.
        qputenv(variable, empty);
    }
}

}  // namespace
