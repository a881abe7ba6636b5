// One instance per settings file: a launch hands its show request to the running instance, waits
// for one that is starting or ending, and trusts only names of its own user in a folder of its own.
#include "tests/common/other_user.h"
#include "ui/desktop/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Outcome = SingleInstance::Outcome;

// A launch on a thread of its own, so that the instance it asks answers from this thread's loop.
std::future<Outcome> launch(const QString& settingsPath, const QString& folder, int waitMs)
{
    return std::async(std::launch::async,
                      [=] { return SingleInstance(settingsPath, folder).start(waitMs); });
}

// The launch's outcome once it has one, the events of this thread running meanwhile.
std::optional<Outcome> outcomeOf(std::future<Outcome>& launched)
{
    if (!QTest::qWaitFor(
            [&] { return launched.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            15000))
        return std::nullopt;
    return launched.get();
}

void bindSocketFile(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(file.size()), sizeof address.sun_path);
    std::copy(file.begin(), file.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString settingsPath(const char* name) const
    {
        return QStringLiteral("/opt/tarvelle/") + QString::fromLatin1(name);
    }

    QTemporaryDir dir;  // private to the user, as the instance folder is
    QString folder = dir.path();
};

TEST_F(SingleInstanceTest, SecondLaunchShowsTheFirst)
{
    SingleInstance first(settingsPath("tarvelle.ini"), folder);
    ASSERT_EQ(first.start(0), Outcome::Running);
    QSignalSpy shows(&first, &SingleInstance::showRequested);

    auto second = launch(settingsPath("tarvelle.ini"), folder, 5000);
    EXPECT_EQ(outcomeOf(second), Outcome::HandedOver);
    EXPECT_TRUE(shows.count() == 1 || shows.wait());
    EXPECT_EQ(shows.count(), 1);
}

TEST_F(SingleInstanceTest, AnotherSettingsFileRunsItsOwnInstance)
{
    SingleInstance first(settingsPath("tarvelle.ini"), folder);
    ASSERT_EQ(first.start(0), Outcome::Running);
    SingleInstance other(settingsPath("autre.ini"), folder);
    EXPECT_EQ(other.start(0), Outcome::Running);
    EXPECT_NE(instanceSocketPath(settingsPath("autre.ini"), folder),
              instanceSocketPath(settingsPath("tarvelle.ini"), folder));
}

// The names are the folder's and the settings path's only: nothing of the environment enters.
TEST_F(SingleInstanceTest, NamesLieInTheFolderGiven)
{
    SingleInstance instance(settingsPath("tarvelle.ini"), folder);
    ASSERT_EQ(instance.start(0), Outcome::Running);
    const QString socketPath = instanceSocketPath(settingsPath("tarvelle.ini"), folder);
    EXPECT_EQ(QFileInfo(socketPath).absolutePath(), folder);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList({QFileInfo(socketPath).fileName(),
                           QFileInfo(socketPath).fileName() + QStringLiteral(".lock")}));
    const QByteArray savedTmpdir = qgetenv("TMPDIR");
    const bool tmpdirSet = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("elsewhere"))));
    EXPECT_EQ(instanceSocketPath(settingsPath("tarvelle.ini"), folder), socketPath);
    if (tmpdirSet)
        qputenv("TMPDIR", savedTmpdir);
    else
        qunsetenv("TMPDIR");
}

// An instance that is ending refuses requests: the launch waits until it has gone, then runs,
// instead of leaving the user with no window.
TEST_F(SingleInstanceTest, ALaunchWhileTheInstanceEndsWaitsAndRuns)
{
    auto first = std::make_unique<SingleInstance>(settingsPath("tarvelle.ini"), folder);
    ASSERT_EQ(first->start(0), Outcome::Running);
    QSignalSpy shows(first.get(), &SingleInstance::showRequested);
    first->setAccepting([] { return false; });

    auto launched = launch(settingsPath("tarvelle.ini"), folder, 10000);
    // Requests keep coming and are refused while the instance saves its settings.
    QTest::qWait(300);
    first->stopListening();
    QTest::qWait(200);
    first.reset();
    EXPECT_EQ(outcomeOf(launched), Outcome::Running);
    EXPECT_EQ(shows.count(), 0);
}

// Two starts racing: the one that holds the lock before it listens is waited for, not passed over.
TEST_F(SingleInstanceTest, ALaunchWaitsForAStartThatHasTheLockButDoesNotListenYet)
{
    SingleInstance first(settingsPath("tarvelle.ini"), folder);
    // The start's lock, taken before it listens.
    const QString lockPath =
        instanceLockPath(instanceSocketPath(settingsPath("tarvelle.ini"), folder));
    const int early =
        ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(early, 0);
    ASSERT_EQ(::flock(early, LOCK_EX | LOCK_NB), 0);
    auto launched = launch(settingsPath("tarvelle.ini"), folder, 10000);
    // Let go halfway between two of the launch's tries, 50 ms apart, so that the start comes first.
    QTest::qWait(325);
    ::close(early);
    ASSERT_EQ(first.start(0), Outcome::Running);
    QSignalSpy shows(&first, &SingleInstance::showRequested);
    EXPECT_EQ(outcomeOf(launched), Outcome::HandedOver);
    EXPECT_TRUE(shows.count() == 1 || shows.wait());
}

TEST_F(SingleInstanceTest, ASocketAndALockLeftByACrashDoNotStopANewStart)
{
    const QString path = settingsPath("tarvelle.ini");
    bindSocketFile(instanceSocketPath(path, folder));
    // The lock file of a process that has ended.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    QFile lock(instanceLockPath(instanceSocketPath(path, folder)));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(QByteArray::number(child) + '\n' + QCoreApplication::applicationName().toUtf8()
               + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();

    SingleInstance restarted(path, folder);
    EXPECT_EQ(restarted.start(0), Outcome::Running);
    auto second = launch(path, folder, 5000);
    EXPECT_EQ(outcomeOf(second), Outcome::HandedOver);
}

TEST_F(SingleInstanceTest, WithoutAPrivateFolderTheLaunchRunsUnguarded)
{
    EXPECT_EQ(SingleInstance(settingsPath("tarvelle.ini"), QString()).start(0), Outcome::Unguarded);
}

// Folders and names made by another user, as a neighbour on the machine would: made as `nobody`.
class OtherUserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (::geteuid() != 0)
            GTEST_SKIP() << "acting as another user needs root";
        // A shared folder like /tmp: everyone may make names in it.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    }

    QTemporaryDir dir;
};

// A neighbour cannot reach the running instance's socket: they could neither make it show its
// window nor stand in for it.
TEST_F(OtherUserTest, ANeighbourCannotReachTheRunningInstance)
{
    const QString folder = privateFolder(dir.filePath(QStringLiteral("no-run-user")),
                                         dir.filePath(QStringLiteral("instances")));
    ASSERT_FALSE(folder.isEmpty());
    SingleInstance running(QStringLiteral("/opt/tarvelle/tarvelle.ini"), folder);
    ASSERT_EQ(running.start(0), Outcome::Running);
    const QByteArray socketFile =
        QFile::encodeName(instanceSocketPath(QStringLiteral("/opt/tarvelle/tarvelle.ini"), folder));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(socketFile.size()), sizeof address.sun_path);
    std::copy(socketFile.begin(), socketFile.end(), address.sun_path);
    EXPECT_TRUE(other_user::run([&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        return fd >= 0
               && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
               && errno == EACCES;
    }));
}

TEST_F(OtherUserTest, AFolderSomeoneElseMadeIsNeverUsed)
{
    const QString system = dir.filePath(QStringLiteral("system"));
    const QString fallback = dir.filePath(QStringLiteral("fallback"));
    // Made by the other user, with every right given to us: still not ours.
    const QByteArray systemName = QFile::encodeName(system);
    const QByteArray fallbackName = QFile::encodeName(fallback);
    ASSERT_TRUE(other_user::run([&] {
        return ::mkdir(systemName.constData(), 0777) == 0
               && ::mkdir(fallbackName.constData(), 0777) == 0
               && ::chmod(systemName.constData(), 0777) == 0
               && ::chmod(fallbackName.constData(), 0777) == 0;
    }));
    EXPECT_EQ(privateFolder(system, fallback), QString());
    EXPECT_TRUE(QDir(fallback).isEmpty());
}

TEST_F(OtherUserTest, OnlyAFolderOfOurOwnThatOthersCannotEnterIsUsed)
{
    const QString system = dir.filePath(QStringLiteral("system"));
    const QString fallback = dir.filePath(QStringLiteral("fallback"));
    // The fallback is made, mode 0700, when there is no system folder.
    EXPECT_EQ(privateFolder(system, fallback), fallback);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fallback).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // A system folder open to others is passed over; once private, it is used.
    ASSERT_TRUE(QDir().mkdir(system));
    ASSERT_EQ(::chmod(QFile::encodeName(system).constData(), 0755), 0);
    EXPECT_EQ(privateFolder(system, fallback), fallback);
    ASSERT_EQ(::chmod(QFile::encodeName(system).constData(), 0700), 0);
    EXPECT_EQ(privateFolder(system, fallback), system);

    // A link, even to a folder of ours, could be turned elsewhere: refused.
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(system, link));
    EXPECT_EQ(privateFolder(dir.filePath(QStringLiteral("none")), link), QString());

    // Our own fallback left open by an old umask is closed again.
    ASSERT_EQ(::chmod(QFile::encodeName(fallback).constData(), 0777), 0);
    EXPECT_EQ(privateFolder(dir.filePath(QStringLiteral("none")), fallback), fallback);
    ASSERT_EQ(::lstat(QFile::encodeName(fallback).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

// Names in our folder that are not ours (only root could put them there, or another user while the
// folder was open) are not trusted: no request goes to such a socket, and such a lock, even one we
// cannot read, does not hold a start back.
TEST_F(OtherUserTest, NamesOfAnotherUserInTheFolderAreNotTrusted)
{
    const QString folder = dir.filePath(QStringLiteral("instances"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString path = QStringLiteral("/opt/tarvelle/tarvelle.ini");
    const QByteArray lock = QFile::encodeName(instanceLockPath(instanceSocketPath(path, folder)));
    ASSERT_TRUE(other_user::run(
        [&] { return ::open(lock.constData(), O_CREAT | O_EXCL | O_WRONLY, 0) >= 0; }));
    const other_user::Listener squatter(
        QFile::encodeName(instanceSocketPath(path, folder)).toStdString());
    ASSERT_TRUE(squatter.listening());
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);

    SingleInstance first(path, folder);
    EXPECT_EQ(first.start(2000), Outcome::Running);
    auto second = launch(path, folder, 5000);
    EXPECT_EQ(outcomeOf(second), Outcome::HandedOver);
}

}  // namespace
