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
        const QString& expected;
    };
    const Case cases[] = {
        {BesidePlace::OwnFile, beside},    // today's file, even in a read-only folder
        {BesidePlace::MayCreate, beside},  // a per-user install or a copy of one's own
        {BesidePlace::OthersFile, own},    // never written for, nor shared with, another user
        {BesidePlace::MayNotCreate, own},  // a system-wide install
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseSettingsPath(beside, c.place, own), c.expected) << int(c.place);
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
