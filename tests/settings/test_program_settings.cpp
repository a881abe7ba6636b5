/*
 * Checks where the settings file of a program lies and how single values are read from and written
 * to it. The path tests turn an executable's path into an .ini path, first by text alone and then
 * for the running process. The fixture tests work on real files in a temporary folder, passing the
 * path to the read and write functions on each call. Reads take a default, which has to come back
 * when the file, the key or read access is lacking.
 */
#include "settings/program_settings.h"
#include "settings/settings_location.h"
#include "tests/common/file_bytes.h"
#include "tests/common/setting_writes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A settings file in a temporary folder, as beside an executable "tarvelle" there.
class SettingsBesideTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath(QStringLiteral("tarvelle.ini")); }

    // GoogleTest builds a new fixture for each test and QTemporaryDir deletes its folder when
    // destroyed, so every test starts with no tarvelle.ini.
    QTemporaryDir dir;
};

}  // namespace

TEST(SettingsPath, TheExtensionOfTheFileNameBecomesIni)
{
    struct Case {
        const char* executable;
        const char* settings;
    };
    // Only the last dot of the file name counts: tarvelle.1.0 loses just ".0", and .tarvelle is
    // all extension, which leaves ".ini".
    const Case cases[] = {
        {"/opt/tarvelle/tarvelle", "/opt/tarvelle/tarvelle.ini"},
        {"/opt/tarvelle/Tarvelle.EXE", "/opt/tarvelle/Tarvelle.ini"},
        {"/opt/my.apps/tarvelle",
         "/opt/my.apps/tarvelle.ini"},  // a dot of the folder is no extension
        {"/opt/tarvelle/tarvelle.1.0", "/opt/tarvelle/tarvelle.1.ini"},
        {"/opt/tarvelle/.tarvelle", "/opt/tarvelle/.ini"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingsPathBeside(QString::fromUtf8(c.executable)),
                  QString::fromUtf8(c.settings));
}

TEST(SettingsPath, NomIniFollowsTheRunningExecutableWithoutAnApplicationObject)
{
    const QString path = settingsFilePath();
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    // Beside this test program, unless the clone is in a system folder (root's under /opt).
    const QString folder =
        QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(u'/', 0, -2);
    // In a system folder the path moves to the user's own configuration folder, where the name is
    // fixed instead of following the executable's.
    const QString name = isSystemFolder(folder) ? QStringLiteral("/tarvelle/tarvelle.ini")
                                                : QStringLiteral("/tests_settings.ini");
    EXPECT_TRUE(path.endsWith(name)) << path.toStdString();
}

TEST_F(SettingsBesideTest, AnExecutableOfTheUsersHasItsSettingsBesideIt)
{
    EXPECT_EQ(settingsFilePathFor(dir.filePath(QStringLiteral("tarvelle"))), path());
    // The answer must be the same before the file exists and once the user owns one there.
    writeBytes(path(), "[Visible]\n");
    EXPECT_EQ(settingsFilePathFor(dir.filePath(QStringLiteral("tarvelle"))), path());
}

TEST_F(SettingsBesideTest, AMissingFileReadsTheDefaultAndAnySectionAndKeyCaseFindsTheValue)
{
    EXPECT_EQ(readSetting(path(), "Visible", "Visible au demarrage", "True"),
              QStringLiteral("True"));
    writeBytes(path(), "[Visible]\nVisible au demarrage=False\n");
    // The default is the opposite of the stored value, so a failed lookup cannot pass.
    EXPECT_EQ(readSetting(path(), "VISIBLE", "visible au demarrage", "True"),
              QStringLiteral("False"));
}

TEST_F(SettingsBesideTest, ValuesAndDefaultsAreCutTo254Characters)
{
    const QString longText(300, u'v');
    ASSERT_TRUE(writeSetting(path(), "S", "k", longText));
    EXPECT_EQ(readSetting(path(), "S", "k", "d"), longText.left(254));
    // The file exists by now but lacks this key, so it is the default of 300 characters that gets
    // cut.
    EXPECT_EQ(readSetting(path(), "S", "missing", longText), longText.left(254));
}

TEST_F(SettingsBesideTest, PathsLongerThan254CharactersWork)
{
    QString folder = dir.path();
    // Each turn adds 26 characters, so the folder ends between 300 and 325 while each name stays
    // short enough for the file system.
    while (folder.size() < 300)
        folder += QStringLiteral("/a_rather_long_folder_name");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = settingsFilePathFor(folder + QStringLiteral("/tarvelle"));
    ASSERT_EQ(path, folder + QStringLiteral("/tarvelle.ini"));
    ASSERT_TRUE(writeSetting(path, "Visible", "Visible au demarrage", "True"));
    EXPECT_EQ(readSetting(path, "Visible", "Visible au demarrage", "False"),
              QStringLiteral("True"));
}

TEST_F(SettingsBesideTest, AFileThatCannotBeReadGivesTheDefault)
{
    // A folder where the settings file should be cannot be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tarvelle.ini")));
    EXPECT_EQ(readSetting(path(), "Visible", "Visible au demarrage", "absent"),
              QStringLiteral("absent"));
}
