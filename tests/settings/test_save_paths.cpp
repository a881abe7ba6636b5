// Where a save lands: through chains of symbolic links, and for an ordinary user in a folder they
// may not write.
#include "settings/profile_file.h"
#include "tests/common/file_bytes.h"
#include "tests/settings/read_only.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// What a link holds, as written, empty for anything but a link.
QByteArray linkText(const QString& path)
{
    char target[4096];
    const ssize_t size = ::readlink(native(path).constData(), target, sizeof target);
    return size < 0 ? QByteArray() : QByteArray(target, size);
}

void makeLink(const QString& path, const char* target)
{
    ASSERT_EQ(::symlink(target, native(path).constData()), 0) << path.toStdString();
}

// Every name in a folder and the folders below it, hidden ones included, in no particular order.
QStringList namesUnder(const QString& folder)
{
    QStringList names;
    for (const QString& name : QDir(folder).entryList(
             QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        names << name;
        if (QFileInfo(folder + u'/' + name).isDir() && !QFileInfo(folder + u'/' + name).isSymLink())
            for (const QString& inner : namesUnder(folder + u'/' + name))
                names << name + u'/' + inner;
    }
    return names;
}

class SavePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("other")));
    }
    QString at(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
};

}  // namespace

// The file at the end of the chain gets the new text; every link stays the link it was, relative
// targets being taken from the folder of their own link.
TEST_F(SavePaths, AChainOfLinksIsFollowedToTheFileAtItsEnd)
{
    struct Link {
        const char* path;
        const char* target;
    };
    struct Case {
        const char* name;
        std::vector<Link> links;  // the first is the settings path
        const char* file;         // where the chain ends
        bool fileExists;
    };
    const Case cases[] = {
        {"two links", {{"tarvelle.ini", "one.ini"}, {"one.ini", "kept.ini"}}, "kept.ini", true},
        {"three links through other folders",
         {{"tarvelle.ini", "sub/two.ini"},
          {"sub/two.ini", "../other/three.ini"},
          {"other/three.ini", "kept.ini"}},
         "other/kept.ini",
         true},
        {"two links to a file not made yet",
         {{"tarvelle.ini", "sub/one.ini"}, {"sub/one.ini", "../other/new.ini"}},
         "other/new.ini",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Link& link : c.links)
            makeLink(at(link.path), link.target);
        if (c.fileExists)
            writeBytes(at(c.file), "[Tarvix]\nFlags=0\n");
        const QStringList namesBefore = namesUnder(dir.path());

        ProfileFile file(at(c.links.front().path));
        EXPECT_EQ(file.existed(), c.fileExists);
        ASSERT_TRUE(file.setValue(u"Tarvix", u"Flags", u"1"));
        const WriteResult result = file.commit();
        EXPECT_TRUE(result.ok) << result.reason.toStdString();
        EXPECT_EQ(result.path, at(c.file));

        EXPECT_EQ(readBytes(at(c.file)), QByteArray("[Tarvix]\nFlags=1\n"));
        EXPECT_FALSE(QFileInfo(at(c.file)).isSymLink());
        for (const Link& link : c.links)
            EXPECT_EQ(linkText(at(link.path)), QByteArray(link.target)) << link.path;
        QStringList namesAfter = namesBefore;
        if (!c.fileExists)
            namesAfter << QString::fromUtf8(c.file);
        namesAfter.sort();
        QStringList names = namesUnder(dir.path());
        names.sort();
        EXPECT_EQ(names, namesAfter) << "a temporary file left, or a link replaced";

        for (const Link& link : c.links)
            QFile::remove(at(link.path));
        QFile::remove(at(c.file));
    }
}

// A chain that comes back to itself names no file: nothing is written, and every link stays.
TEST_F(SavePaths, AChainOfLinksInALoopIsReportedAndLeftAsItWas)
{
    makeLink(at("tarvelle.ini"), "sub/one.ini");
    makeLink(at("sub/one.ini"), "../tarvelle.ini");
    const QStringList namesBefore = namesUnder(dir.path());
    ProfileFile file(at("tarvelle.ini"));
    ASSERT_TRUE(file.setValue(u"Tarvix", u"Flags", u"1"));
    const WriteResult result = file.commit();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(linkText(at("tarvelle.ini")), QByteArray("sub/one.ini"));
    EXPECT_EQ(linkText(at("sub/one.ini")), QByteArray("../tarvelle.ini"));
    EXPECT_EQ(namesUnder(dir.path()), namesBefore);
}

// A save the end of the chain refuses names that file, not the link the program was given.
TEST_F(SavePaths, AFailureBehindAChainOfLinksNamesTheFileAtItsEnd)
{
    makeLink(at("tarvelle.ini"), "sub/one.ini");
    makeLink(at("sub/one.ini"), "../other/kept.ini");
    writeBytes(at("other/kept.ini"), "[Tarvix]\nFlags=0\n");
    const ReadOnlyGuard guard(at("other/kept.ini"));
    if (!guard.active())
        GTEST_SKIP() << guard.reason.toStdString();
    ProfileFile file(at("tarvelle.ini"));
    ASSERT_TRUE(file.setValue(u"Tarvix", u"Flags", u"1"));
    const WriteResult result = file.commit();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.path, at("other/kept.ini"));
    EXPECT_EQ(readBytes(at("other/kept.ini")), QByteArray("[Tarvix]\nFlags=0\n"));
}

namespace {

constexpr uid_t nobody = 65534;

// A world-readable folder holding a copy of the one-save program, so that `nobody` can run it
// whatever the permissions of the folders the build lies in.
class NobodysSave {
public:
    NobodysSave()
    {
        if (!folder_.isValid() || ::chmod(native(folder_.path()).constData(), 0755) != 0
            || !QFile::copy(QStringLiteral(SETTINGS_SAVE_ONCE), program()))
            return;
        ready_ = ::chmod(native(program()).constData(), 0755) == 0;
    }

    bool ready() const { return ready_; }
    QString folder() const { return folder_.path(); }

    // One save of the file by nobody (in no group of their own), as a user of the machine would run
    // it; true when it reported success.
    bool save(const QString& file) const
    {
        QProcess process;
        process.start(QStringLiteral("setpriv"),
                      {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                       QStringLiteral("--clear-groups"), program(), file, QStringLiteral("v")});
        EXPECT_TRUE(process.waitForFinished(30000));
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

private:
    QString program() const { return folder_.filePath(QStringLiteral("settings_save_once")); }

    QTemporaryDir folder_;
    bool ready_ = false;
};

struct stat statOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(native(path).constData(), &st), 0) << path.toStdString();
    return st;
}

}  // namespace

// An ordinary user's save in a folder they may not write, whose permission bits refuse it (not
// only the immutable attribute that stops root): a file they may write is written in place, one
// they may not write and a missing one are reported, and the folder gets nothing new.
TEST(SavePathsOfAnotherUser, AFolderTheUserMayNotWriteTakesOnlyAWriteInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running a save as another user needs root";
    struct Case {
        const char* name;
        bool fileExists;
        uid_t owner;
        mode_t mode;
        bool saved;
    };
    const Case cases[] = {
        {"their own writable file", true, nobody, 0644, true},
        {"another's file anyone may write", true, 0, 0666, true},
        {"another's file they may only read", true, 0, 0644, false},
        {"no file yet", false, 0, 0, false},
    };
    const NobodysSave nobodys;
    ASSERT_TRUE(nobodys.ready());
    // Root's and not writable by others: nobody may read and enter it, not make a file in it.
    const QString folder = nobodys.folder() + QStringLiteral("/settings");
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(native(folder).constData(), 0755), 0);
    const QString path = folder + QStringLiteral("/tarvelle.ini");
    const QByteArray before("[Tarvix]\nFlags=0\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.fileExists) {
            writeBytes(path, before);
            ASSERT_EQ(::chown(native(path).constData(), c.owner, c.owner), 0);
            ASSERT_EQ(::chmod(native(path).constData(), c.mode), 0);
        }
        const ino_t inode = c.fileExists ? statOf(path).st_ino : 0;

        EXPECT_EQ(nobodys.save(path), c.saved);

        EXPECT_EQ(QFile::exists(path), c.fileExists);
        if (c.fileExists) {
            const QByteArray after = readBytes(path);
            EXPECT_EQ(after != before, c.saved);
            if (c.saved) {
                EXPECT_TRUE(after.contains("\nKey01=v1\n")) << after.toStdString();
                EXPECT_TRUE(after.endsWith("\nKey60=v60\n")) << after.toStdString();
            }
            const struct stat now = statOf(path);
            EXPECT_EQ(now.st_ino, inode) << "written in place, the file stays the same file";
            EXPECT_EQ(now.st_uid, c.owner);
            EXPECT_EQ(now.st_mode & 07777, c.mode);
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  c.fileExists ? QStringList{QStringLiteral("tarvelle.ini")} : QStringList{});
    }
}
