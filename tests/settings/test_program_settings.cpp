/*
 * Checks how the path of the settings file is derived from the path of an executable, and how
 * single values are read from and written to that file. The SettingsPath tests need no fixture.
 * The UnitiniTest ones write real files, so each gets a fresh temporary folder, and they read a
 * value back with a default that differs from it, so that a fallback cannot pass for a stored
 * value.
 */
#include "settings/program_settings.h"
#include "tests/common/temporary_program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Points settingsFilePath() at an executable inside a temporary folder for the life of the test.
class UnitiniTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so nothing is written without a valid
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    TemporaryProgramFolder dir;
};

}  // namespace

TEST(SettingsPath, TheExtensionOfTheFileNameBecomesIni)
{
    struct Case {
        const char* executable;
        const char* settings;
    };
    // Only the part from the last dot of the file name is replaced: tarvelle.1.0 loses just ".0",
    // and .tarvelle, being all extension, leaves ".ini".
    const Case cases[] = {
        {"/opt/tarvelle/tarvelle", "/opt/tarvelle/tarvelle.ini"},
        {"/opt/tarvelle/Tarvelle.EXE", "/opt/tarvelle/Tarvelle.ini"},
        {"/opt/my.apps/tarvelle",
         "/opt/my.apps/tarvelle.ini"},  // a dot of the folder is no extension
        {"/opt/tarvelle/tarvelle.1.0", "/opt/tarvelle/tarvelle.1.ini"},
        {"/opt/tarvelle/.tarvelle", "/opt/tarvelle/.ini"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingsPathFor(QString::fromUtf8(c.executable)), QString::fromUtf8(c.settings));
}

TEST(SettingsPath, NomIniFollowsTheRunningExecutableWithoutAnApplicationObject)
{
    const QString path = settingsFilePath();
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    // The expected name is that of the test binary itself, so renaming the binary breaks this
    // check.
    EXPECT_TRUE(path.endsWith(QStringLiteral("/tests_settings.ini"))) << path.toStdString();
}

TEST_F(UnitiniTest, MissingFileReadsTheDefaultAndAWriteCreatesIt)
{
    EXPECT_EQ(settingsFilePath(), dir.filePath(QStringLiteral("tarvelle.ini")));
    EXPECT_EQ(readSetting("Visible", "Visible au demarrage", "True"), QStringLiteral("True"));
    ASSERT_TRUE(writeSetting("Visible", "Visible au demarrage", "False"));
    EXPECT_EQ(readSetting("VISIBLE", "visible au demarrage", "True"), QStringLiteral("False"));
    QFile file(settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The exact bytes matter: section and key keep the case given to the write, though lookups
    // ignore it.
    EXPECT_EQ(file.readAll(), QByteArray("[Visible]\nVisible au demarrage=False\n"));
}

TEST_F(UnitiniTest, ValuesAndDefaultsAreCutTo254Characters)
{
    const QString longText(300, u'v');
    ASSERT_TRUE(writeSetting("S", "k", longText));
    EXPECT_EQ(readSetting("S", "k", "d"), longText.left(254));
    EXPECT_EQ(readSetting("S", "missing", longText), longText.left(254));
}

TEST_F(UnitiniTest, PathsLongerThan254CharactersWork)
{
    QString folder = dir.path();
    // Each step adds 26 characters, so the whole path passes 254 while every folder name stays
    // short enough for the file system.
    while (folder.size() < 300)
        folder += QStringLiteral("/a_rather_long_folder_name");
    ASSERT_TRUE(QDir().mkpath(folder));
    overrideExecutablePath(folder + QStringLiteral("/tarvelle"));
    ASSERT_GT(settingsFilePath().size(), 254);
    ASSERT_TRUE(writeSetting("Visible", "Visible au demarrage", "True"));
    EXPECT_EQ(readSetting("Visible", "Visible au demarrage", "False"), QStringLiteral("True"));
}

TEST_F(UnitiniTest, AFailedWriteReturnsFalse)
{
    // A folder where the settings file should be cannot be written as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tarvelle.ini")));
    EXPECT_FALSE(writeSetting("Visible", "Visible au demarrage", "True"));
    EXPECT_EQ(readSetting("Visible", "Visible au demarrage", "absent"), QStringLiteral("absent"));
}
