#include "settings/program_settings.h"
#include "settings/settings_location.h"
#include "tests/common/setting_writes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString beside = QStringLiteral("/opt/tarvelle/tarvelle.ini");
const QString own = QStringLiteral("/home/ana/.config/tarvelle/tarvelle.ini");

// A uid that is not ours, for files that belong to someone else.
constexpr uid_t otherUid = 4242;

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name),
          had_(qEnvironmentVariableIsSet(name)),
          old_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

TEST(SettingsLocation, BesideTheProgramOnlyWhereItIsTheUsers)
{
    struct Case {
        BesidePlace place;
        bool inSystemFolder;
        const QString& expected;
    };
    const Case cases[] = {
        {BesidePlace::OwnFile, false, beside},    // today's file, even in a read-only folder
        {BesidePlace::MayCreate, false, beside},  // a per-user install or a copy of one's own
        {BesidePlace::OthersFile, false, own},  // never written for, nor shared with, another user
        {BesidePlace::MayNotCreate, false, own},  // a system-wide install
        // Root may create a file in /usr/bin, and may have one there from an earlier version.
        {BesidePlace::MayCreate, true, own},
        {BesidePlace::OwnFile, true, own},
        {BesidePlace::OthersFile, true, own},
        {BesidePlace::MayNotCreate, true, own},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseSettingsPath(beside, c.place, c.inSystemFolder, own), c.expected)
            << int(c.place) << " " << c.inSystemFolder;
}

TEST(SettingsLocation, ASystemFolderIsRootsInTheInstalledHierarchy)
{
    struct Case {
        const char* folder;
        uid_t owner;
        bool system;
    };
    const Case cases[] = {
        {"/usr/bin", 0, true},
        {"/usr/local/bin", 0, true},
        {"/usr", 0, true},
        {"/opt/tarvelle/bin", 0, true},
        {"/bin", 0, true},
        {"/lib64/tarvelle", 0, true},
        {"/opt/tools", otherUid, false},  // a folder of a user's own there
        {"/usr/local/bin", otherUid, false},
        {"/root/bin", 0, false},  // root's copy of its own
        {"/home/ana/bin", otherUid, false},
        {"/tmp/build", 0, false},
        {"/usrlocal/bin", 0, false},  // only whole folder names count
        {"/optional", 0, false},
        {"/", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSystemFolder(QString::fromUtf8(c.folder), c.owner), c.system) << c.folder;
}

TEST(SettingsLocation, TheUsersOwnFileFollowsXdgConfigHome)
{
    struct Case {
        const char* configHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/ana/cfg", "/srv/ana/cfg/tarvelle/tarvelle.ini"},
        {"", "/home/ana/.config/tarvelle/tarvelle.ini"},
        {"cfg", "/home/ana/.config/tarvelle/tarvelle.ini"},  // a relative one is no base folder
    };
    for (const Case& c : cases)
        EXPECT_EQ(userSettingsPath(QString::fromUtf8(c.configHome), QStringLiteral("/home/ana")),
                  QString::fromUtf8(c.expected))
            << c.configHome;
}

TEST(SettingsLocation, TheFileSystemSaysWhoseThePlaceIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString mine = dir.filePath(QStringLiteral("mine.ini"));
    ASSERT_TRUE(writeFile(mine, "[Visible]\n"));
    EXPECT_EQ(besidePlaceOf(mine), BesidePlace::OwnFile);
    // A file of one's own in a folder one may no longer write is still one's own.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
    EXPECT_EQ(besidePlaceOf(mine), BesidePlace::OwnFile);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0700), 0);

    EXPECT_EQ(besidePlaceOf(dir.filePath(QStringLiteral("absent.ini"))), BesidePlace::MayCreate);
    EXPECT_EQ(besidePlaceOf(dir.filePath(QStringLiteral("no/such/folder.ini"))),
              BesidePlace::MayNotCreate);
    // A link counts by the file it names.
    ASSERT_TRUE(QFile::link(mine, dir.filePath(QStringLiteral("link.ini"))));
    EXPECT_EQ(besidePlaceOf(dir.filePath(QStringLiteral("link.ini"))), BesidePlace::OwnFile);

    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    const QString theirs = dir.filePath(QStringLiteral("theirs.ini"));
    ASSERT_TRUE(writeFile(theirs, "[Visible]\n"));
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), otherUid, otherUid), 0);
    EXPECT_EQ(besidePlaceOf(theirs), BesidePlace::OthersFile);
}

// The program's reads and saves go to the user's own file, made with its folder at the first save,
// when the file beside the program belongs to someone else; that file is neither read nor written.
TEST(SettingsLocation, AnotherUsersFileBesideTheProgramIsLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const ScopedVariable configHome("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString theirs = program.filePath(QStringLiteral("tarvelle.ini"));
    const QByteArray theirText("[Visible]\nVisible au demarrage=False\n");
    ASSERT_TRUE(writeFile(theirs, theirText));
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), otherUid, otherUid), 0);

    const QString mine = config.path() + QStringLiteral("/tarvelle/tarvelle.ini");
    const QString path = settingsFilePathFor(program.filePath(QStringLiteral("tarvelle")));
    EXPECT_EQ(path, mine);
    EXPECT_EQ(readSetting(path, "Visible", "Visible au demarrage", "True"), QStringLiteral("True"));
    ASSERT_TRUE(writeSetting(path, "Visible", "Visible au demarrage", "True"));
    EXPECT_EQ(readSetting(path, "Visible", "Visible au demarrage", "absent"),
              QStringLiteral("True"));
    // The folder made for it is private to the user.
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(mine).path()).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0700U);
    QFile file(theirs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), theirText);
}

// Whoever runs the program installed in /usr/bin, root included, has their settings in their own
// configuration folder; a copy in a folder of their own keeps its settings beside it.
TEST(SettingsLocation, AProgramInASystemFolderNeverHasItsSettingsBesideIt)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const ScopedVariable configHome("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString mine = config.path() + QStringLiteral("/tarvelle/tarvelle.ini");
    ASSERT_TRUE(isSystemFolder(QStringLiteral("/usr/bin")));
    EXPECT_EQ(settingsFilePathFor(QStringLiteral("/usr/bin/tarvelle")), mine);
    EXPECT_EQ(settingsFilePathFor(QStringLiteral("/usr/local/bin/tarvelle")), mine);
    EXPECT_FALSE(QFileInfo::exists(mine)) << "deciding the path wrote a file";

    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    EXPECT_FALSE(isSystemFolder(program.path()));
    EXPECT_EQ(settingsFilePathFor(program.filePath(QStringLiteral("tarvelle"))),
              program.filePath(QStringLiteral("tarvelle.ini")));
}

// An earlier version's file beside a program in a system folder is copied whole into the user's own
// file, made with its private folder, unless the user has one already; the earlier file is kept.
TEST(SettingsLocation, TheSettingsAnEarlierVersionKeptBesideAreCarriedOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString earlier = dir.filePath(QStringLiteral("tarvelle.ini"));
    const QByteArray text(
        "[Visible]\r\nVisible au demarrage=False\r\n[Tarvix]\r\nEdit1_Text=7\r\n");
    ASSERT_TRUE(writeFile(earlier, text));
    const QString mine = dir.filePath(QStringLiteral("config/tarvelle/tarvelle.ini"));

    ASSERT_TRUE(carryOverSettings(earlier, mine));
    QFile copy(mine);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), text);
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(mine).path()).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0700U);
    QFile kept(earlier);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), text);

    // The user's own file, once there, is never replaced.
    ASSERT_TRUE(writeFile(earlier, "[Visible]\r\nVisible au demarrage=True\r\n"));
    ASSERT_TRUE(carryOverSettings(earlier, mine));
    copy.close();
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), text);

    // What cannot be read is not carried over, and nothing is made for it.
    const QString elsewhere = dir.filePath(QStringLiteral("other/tarvelle.ini"));
    EXPECT_FALSE(carryOverSettings(dir.filePath(QStringLiteral("config")), elsewhere));
    EXPECT_FALSE(carryOverSettings(dir.filePath(QStringLiteral("missing.ini")), elsewhere));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("other"))));
}
