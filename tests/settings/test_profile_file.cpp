/*
 * Runs ProfileFile against real files, mostly in a temporary folder: the constructor reads the
 * path, setValue changes the text in memory, and commit writes it and returns a WriteResult. After
 * a commit the tests look at the disk itself, for the bytes and, in some, the owner, mode and
 * access list left there. Failures are brought about through read-only guards, resource limits,
 * injected read errors, another user id and killed child processes, and several tests skip
 * themselves where the machine cannot provide the condition. The larger tests take their values
 * from tarvixSave and firstRunProperties.
 */
#include "settings/profile_file.h"
#include "settings/stored_values.h"
#include "tests/common/access_list.h"
#include "tests/common/file_bytes.h"
#include "tests/common/first_run_settings.h"
#include "tests/settings/read_only.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace {

using KeyValues = std::vector<std::pair<QString, QString>>;

QString fixture(const char* name)
{
    return QStringLiteral(SETTINGS_FIXTURES "/") + QString::fromUtf8(name);
}

// The 25 keys of a save of section Tarvix, in the order they are written.
KeyValues tarvixSave(const QString& suffix, const Position& minMax, const Position& norm,
                     const KeyValues& properties)
{
    // Both positions are stored twice, once under a name with the screen suffix and once without
    // it. In a new file each added key goes after the one before, so the order of this list
    // becomes the order of the lines that the first-run test compares.
    KeyValues keys{
        {QStringLiteral("Flags"), QStringLiteral("0")},
        {QStringLiteral("ShowCmd"), QStringLiteral("1")},
        {QStringLiteral("MinMaxPos") + suffix, writePosition(minMax)},
        {QStringLiteral("MinMaxPos"), writePosition(minMax)},
        {QStringLiteral("NormPos") + suffix, writePosition(norm)},
        {QStringLiteral("NormPos"), writePosition(norm)},
        {QStringLiteral("Visible"), QStringLiteral("0")},
    };
    keys.insert(keys.end(), properties.begin(), properties.end());
    return keys;
}

KeyValues firstRunProperties()
{
    KeyValues properties;
    for (const auto& [key, value] : firstRunSettings::properties)
        properties.emplace_back(QString::fromUtf8(key), QString::fromUtf8(value));
    return properties;
}

void setAll(ProfileFile& file, const KeyValues& keys)
{
    // ASSERT_TRUE leaves this helper alone, not the test that called it: the failure is recorded,
    // the remaining keys are not set, and the caller goes on to its commit.
    for (const auto& [key, value] : keys)
        ASSERT_TRUE(file.setValue(u"Tarvix", key, value)) << key.toStdString();
}

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // dir has to be declared before path: members are initialised in the order of their
    // declaration, and path takes its value from dir. The folder goes away with the fixture, so
    // each test starts with an empty one.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("tarvelle.ini"));
};

}  // namespace

TEST_F(ProfileFileTest, FirstRunSaveBuildsTheExampleFile)
{
    ProfileFile file(path);
    ASSERT_TRUE(file.setValue(u"Visible", u"Visible au demarrage", u"True"));
    setAll(file, tarvixSave(screenSuffix(1024, 768), {-1, -1, -3, -3}, {295, 267, 728, 501},
                            firstRunProperties()));
    const WriteResult result = file.commit();
    ASSERT_TRUE(result.ok) << result.reason.toStdString();

    // Comparing line by line shows which lines differ instead of printing two whole files. The
    // sizes have to agree first, since the loop indexes both lists by the length of expected.
    const QList<QByteArray> written = readBytes(path).split('\n');
    const QList<QByteArray> expected = readBytes(fixture("first_run.ini")).split('\n');
    ASSERT_EQ(written.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
}

// A close writes "Visible au demarrage" and section Tarvix in one commit: the file gets the bytes
// that a commit of each in turn leaves, whatever it held before.
TEST_F(ProfileFileTest, BothSectionsInOneCommitLeaveTheBytesOfOneCommitEach)
{
    struct Case {
        const char* name;
        // A null array stands for no file at all, which is not the same as an empty file; start
        // below tells them apart with isNull.
        QByteArray before;
        QString units;  // Label3_Caption, which may need more than Windows-1252
    };
    // The rows differ in what the commits find. In the Windows-1252 row the first of two commits
    // can keep the encoding, and the second has to turn the file to UTF-8 because of U+0661; the
    // combined commit does both at once. The UTF-16 literal is 22 bytes: 2 for the mark and 2 for
    // each of ten characters.
    const Case cases[] = {
        {"no file", {}, QStringLiteral("Francs")},
        {"sections in the other order, CRLF, no last line end",
         "[Tarvix]\r\nFlags=2\r\n[Visible]\r\nVisible au demarrage=True", QStringLiteral("Francs")},
        {"Windows-1252 with a value that needs UTF-8", "[Autre]\nNom=Th\xe9\n",
         QStringLiteral(u"Francs \u0661")},
        {"hand-edited UTF-8 with a mark, a section named twice",
         "\xEF\xBB\xBF[visible]\nautre=\xC3\xA9t\xC3\xA9\n[Tarvix]\nFlags=0\n[VISIBLE]\nx=1\n",
         QStringLiteral("Francs")},
        {"UTF-16 with its mark", QByteArray("\xFF\xFE[\0T\0a\0r\0v\0i\0x\0]\0\r\0\n\0", 22),
         QStringLiteral(u"Livres \u00e9")},
    };
    KeyValues tarvix = tarvixSave(screenSuffix(1024, 768), {-1, -1, -3, -3}, {295, 267, 728, 501},
                                  firstRunProperties());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& [key, value] : tarvix) {
            if (key == QStringLiteral("Label3_Caption"))
                value = c.units;
        }
        const auto start = [&] {
            QFile::remove(path);
            if (!c.before.isNull())
                writeBytes(path, c.before);
        };
        start();
        {
            ProfileFile visible(path);
            ASSERT_TRUE(visible.setValue(u"Visible", u"Visible au demarrage", u"False"));
            ASSERT_TRUE(visible.commit().ok);
        }
        {
            // This object is opened after the first has committed, so it starts from the text just
            // written and cannot put an older reading back over it.
            ProfileFile window(path);
            setAll(window, tarvix);
            ASSERT_TRUE(window.commit().ok);
        }
        const QByteArray twoCommits = readBytes(path);

        start();
        ProfileFile both(path);
        ASSERT_TRUE(both.setValue(u"Visible", u"Visible au demarrage", u"False"));
        setAll(both, tarvix);
        ASSERT_TRUE(both.commit().ok);
        EXPECT_EQ(readBytes(path), twoCommits);
    }
}

TEST_F(ProfileFileTest, WindowsWrittenFileIsReadAndSavedWithoutLosingAnything)
{
    writeBytes(path, readBytes(fixture("windows_written.ini")));
    ProfileFile file(path);
    ASSERT_TRUE(file.existed());
    EXPECT_EQ(file.document().find(u"Visible", u"Visible au demarrage"), QStringLiteral("False"));
    EXPECT_EQ(file.document().find(u"Tarvix", u"Flags"), QStringLiteral("0"));
    EXPECT_EQ(file.document().find(u"Tarvix", u"Edit1_Text"), QStringLiteral("6,55957"));
    EXPECT_EQ(file.document().find(u"Tarvix", u"Label2_Caption"),
              QStringLiteral(u"1\u00A0000,000"));
    EXPECT_EQ(file.document().find(u"Tarvix", u"Label3_Caption"), QStringLiteral("Francs"));
    EXPECT_EQ(readStoredBoolean(*file.document().find(u"Tarvix", u"AffAid_Checked")), true);
    EXPECT_EQ(file.document().find(u"Some other tool", u"Name"), QStringLiteral(u"Thé"));

    KeyValues properties = firstRunProperties();
    const KeyValues restored{
        {"masque_Caption", "0.000"},
        {"Label2_Caption", QStringLiteral(u"1\u202F000,000")},
        {"Label2_Color", "65535"},
        {"Label1_Caption", "152,449"},
        {"Label1_Color", "65280"},
        {"Label3_Caption", "Francs"},
        {"Label4_Caption", "Centimes"},
        {"RadioGroup1_ItemIndex", "0"},
        {"RadioGroup2_ItemIndex", "2"},
        {"decim_Text", "3"},
        {"decim_Tag", "3"},
        {"RxSlider1_MaxValue", "10000"},
        {"RxSlider1_Increment", "10"},
        {"RxSlider1_MinValue", "1001"},
        {"RxSlider1_Value", "1500"},
        {"RxSlider2_Value", "25"},
    };
    for (auto& [key, value] : properties) {
        for (const auto& [restoredKey, restoredValue] : restored) {
            if (key == restoredKey)
                value = restoredValue;
        }
    }
    ASSERT_TRUE(file.setValue(u"Visible", u"Visible au demarrage", u"True"));
    setAll(file, tarvixSave(screenSuffix(1280, 1024), {-1, -1, -3, -3}, {423, 395, 856, 629},
                            properties));
    ASSERT_TRUE(file.commit().ok);
    EXPECT_EQ(readBytes(path), readBytes(fixture("windows_written_saved.ini")));
}

TEST_F(ProfileFileTest, ABatchTouchesTheDiskOnlyAtCommit)
{
    writeBytes(path, "[Tarvix]\nFlags=0\n");
    ProfileFile file(path);
    ASSERT_TRUE(file.setValue(u"Tarvix", u"Flags", u"1"));
    ASSERT_TRUE(file.setValue(u"Tarvix", u"ShowCmd", u"1"));
    EXPECT_EQ(readBytes(path), QByteArray("[Tarvix]\nFlags=0\n"));
    ASSERT_TRUE(file.commit().ok);
    EXPECT_EQ(readBytes(path), QByteArray("[Tarvix]\nFlags=1\nShowCmd=1\n"));
    // The same object is used again after a commit: its document must carry on from the text it
    // wrote, so that ShowCmd survives the second save.
    ASSERT_TRUE(file.setValue(u"Tarvix", u"Flags", u"2"));
    ASSERT_TRUE(file.commit().ok);
    EXPECT_EQ(readBytes(path), QByteArray("[Tarvix]\nFlags=2\nShowCmd=1\n"));
}

TEST_F(ProfileFileTest, UnreadableOrOversizedFilesAreNeverOverwritten)
{
    // A folder with the file's name exists but cannot be read as a file. Setting a value still
    // succeeds, as it concerns the memory alone, and the refusal comes from commit.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tarvelle.ini")));
    ProfileFile folder(path);
    EXPECT_FALSE(folder.document().find(u"Visible", u"Visible au demarrage"));
    ASSERT_TRUE(folder.setValue(u"Visible", u"Visible au demarrage", u"False"));
    const WriteResult refused = folder.commit();
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.path, path);

    EXPECT_FALSE(refused.tooLarge);

    const QString big = dir.filePath(QStringLiteral("big.ini"));
    // Flags lies in the first 17 bytes and is read, but the filler alone is as long as the cap, so
    // "last=1" falls outside it. Writing the document back would lose that tail, hence the refusal
    // and the comparison of the whole file.
    const QByteArray bytes =
        "[Tarvix]\nFlags=0\n" + QByteArray(ProfileDocument::maxBytes, ';') + "\nlast=1\n";
    writeBytes(big, bytes);
    ProfileFile file(big);
    EXPECT_EQ(file.document().find(u"Tarvix", u"Flags"), QStringLiteral("0"));
    ASSERT_TRUE(file.setValue(u"Tarvix", u"Flags", u"1"));
    const WriteResult tooLarge = file.commit();
    EXPECT_FALSE(tooLarge.ok);
    EXPECT_TRUE(tooLarge.tooLarge);
    EXPECT_EQ(readBytes(big), bytes);
}

// Files of a few megabytes (long comments, other programs' sections) are read and saved whole.
TEST_F(ProfileFileTest, AFileOfSomeMegabytesIsReadAndSaved)
{
    const QByteArray comments = QByteArray(3 << 20, ';') + '\n';
    writeBytes(path, "[Tarvix]\nFlags=0\n" + comments + "[Other]\nlast=1\n");
    ProfileFile file(path);
    EXPECT_EQ(file.document().find(u"Other", u"last"), QStringLiteral("1"));
    ASSERT_TRUE(file.setValue(u"Tarvix", u"Flags", u"1"));
    const WriteResult result = file.commit();
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(readBytes(path), "[Tarvix]\nFlags=1\n" + comments + "[Other]\nlast=1\n");
}

// A read takes memory for what the file holds, not for the largest file it could hold: where memory
// is committed as it is asked for (a strict overcommit, a memory limit), every open of the settings
// file would otherwise take that much. A child process reads a small file with its address space
// limited to a few megabytes above what it already has.
TEST_F(ProfileFileTest, ASmallFileIsReadWithinALittleMoreMemoryThanItHolds)
{
    writeBytes(path, "[Visible]\nVisible au demarrage=False\n");
    // The limit is set in a child because it would otherwise hold for the rest of the test
    // program. The child leaves through _exit, since a normal return would run the fixture's
    // destructor and remove the folder that the parent still uses.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            ::_exit(3);
        // The first field of statm is the size of the address space in pages. Text that does not
        // parse gives 0, which the check below turns into exit code 3 instead of a limit that
        // means nothing.
        const qint64 pages = statm.readLine().split(' ').value(0).toLongLong();
        // The limit is the present size plus 8 MiB: with 10,000 pages of 4096 bytes it would be
        // 40,960,000 + 8,388,608 = 49,348,608 bytes.
        const rlimit limit{rlim_t(pages * ::sysconf(_SC_PAGESIZE)) + (8 << 20),
                           rlim_t(pages * ::sysconf(_SC_PAGESIZE)) + (8 << 20)};
        if (pages <= 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(3);
        try {
            const ProfileFile file(path);
            ::_exit(file.document().find(u"Visible", u"Visible au demarrage") == u"False" ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reading child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read wrong, 2: out of memory, 3: no limit set";
}

// The size a file gives when opened is only where reading starts: a file that has grown since is
// still read whole. A file of /proc, which says it holds nothing, stands for one that grew.
TEST_F(ProfileFileTest, AFileHoldingMoreThanItsSizeSaysIsReadWhole)
{
    const QString grown = QStringLiteral("/proc/self/cmdline");
    ASSERT_EQ(QFileInfo(grown).size(), 0);
    const QByteArray bytes = readBytes(grown);
    ASSERT_GT(bytes.size(), 8);
    const ProfileFile file(grown);
    EXPECT_FALSE(file.unreadable());
    // The arguments in this file are separated by NUL bytes, so the comparison also shows that
    // these pass through reading and toBytes unchanged.
    EXPECT_EQ(file.document().toBytes(), bytes);
}

// A read that fails part way (a disk error) leaves the file unread, so that the save after it
// cannot write the file back without what it missed.
TEST_F(ProfileFileTest, AFailedReadLeavesTheFileAsItWas)
{
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        GTEST_SKIP() << "strace is not installed (scripts/install-deps.sh installs it)";
    const QByteArray before = "[Tarvix]\nFlags=0\n[Autre]\ncle=valeur\n";
    writeBytes(path, before);
    // The save runs in a program of its own so that strace can make its reads fail. With -P only
    // calls on this path are affected, and the program can still load its libraries. The path
    // appears a second time as the argument of the program itself.
    QProcess save;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Leak detection does not work in a process that is being traced and could change the exit
    // code, so it is switched off for builds with AddressSanitizer.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    save.setProcessEnvironment(env);
    // Only the reads of the settings file fail.
    save.start(QStringLiteral("strace"),
               {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                QStringLiteral("/dev/null"), QStringLiteral("-P"), path, QStringLiteral("-e"),
                QStringLiteral("trace=read"), QStringLiteral("-e"),
                QStringLiteral("inject=read:error=EIO"), QStringLiteral(SETTINGS_SAVE_ONCE), path,
                QStringLiteral("new")});
    ASSERT_TRUE(save.waitForFinished(30000));
    EXPECT_EQ(save.exitCode(), 1) << save.readAllStandardError().toStdString();
    EXPECT_EQ(readBytes(path), before);
}

TEST_F(ProfileFileTest, AReadOnlyFileIsReportedWithItsPath)
{
    writeBytes(path, "[Visible]\nVisible au demarrage=True\n");
    const ReadOnlyGuard guard(path);
    // If the guard has no effect for this user, the write would go through and the test would
    // prove nothing, so it is skipped.
    if (!guard.active())
        GTEST_SKIP() << guard.reason.toStdString();
    ProfileFile file(path);
    ASSERT_TRUE(file.setValue(u"Visible", u"Visible au demarrage", u"False"));
    const WriteResult result = file.commit();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.path, path);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(readBytes(path), QByteArray("[Visible]\nVisible au demarrage=True\n"));
}

TEST_F(ProfileFileTest, AReadOnlyFolderWithoutTheFileIsReported)
{
    const ReadOnlyGuard guard(dir.path());
    if (!guard.active())
        GTEST_SKIP() << guard.reason.toStdString();
    ProfileFile file(path);
    EXPECT_FALSE(file.existed());
    ASSERT_TRUE(file.setValue(u"Visible", u"Visible au demarrage", u"True"));
    const WriteResult result = file.commit();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.path, path);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ProfileFileTest, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    // In a read-only folder no new file can be put beside the old one, so the text goes into the
    // file itself. "Euros" is one byte shorter than "Francs"; without the cut, the last byte of
    // the old text would remain at the end.
    writeBytes(path, "[Tarvix]\nLabel3_Caption=Francs\nFlags=0\n");
    const ReadOnlyGuard guard(dir.path());
    if (!guard.active())
        GTEST_SKIP() << guard.reason.toStdString();
    ProfileFile file(path);
    ASSERT_TRUE(file.setValue(u"Tarvix", u"Label3_Caption",
                              u"Euros"));  // shorter: the file is cut to length
    ASSERT_TRUE(file.commit().ok);
    EXPECT_EQ(readBytes(path), QByteArray("[Tarvix]\nLabel3_Caption=Euros\nFlags=0\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tarvelle.ini")});
}

namespace {

// Writes past `bytes` fail (EFBIG) as they do on a full disk, while the object lives.
class FileSizeLimit {
public:
    // Writing past the limit sends SIGXFSZ, whose default action ends the process. With the signal
    // ignored the write call fails with EFBIG instead, so the handler is set before the limit.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // The soft limit alone is lowered: a process without privileges may raise it again up to
        // the hard limit, which the destructor relies on.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the two steps in reverse order, so that the signal is still ignored while the limit
    // is in force.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

}  // namespace

// A save whose writes fail half-way leaves the file exactly as it was (or absent on a first run),
// with no temporary file beside it, and says so.
TEST_F(ProfileFileTest, AWriteThatFailsHalfWayLeavesTheOldFileUntouched)
{
    // 53 bytes of keys and 4001 of comment make 4054, so the limit below is 5054. The old text
    // fits under it, which leaves room to put it back after a failure in place. The new text has
    // about 10,000 bytes with its 6000 digits, and the first-run text just over 6000, so both fail
    // part way.
    const QByteArray old =
        "[Visible]\nVisible au demarrage=True\n[Tarvix]\nFlags=0\n" + QByteArray(4000, ';') + '\n';
    struct Case {
        const char* name;
        bool existing;
        bool readOnlyFolder;  // the file is then written in place
    };
    for (const Case c : {Case{"replaced", true, false}, Case{"first run", false, false},
                         Case{"in place", true, true}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.existing)
            writeBytes(path, old);
        // The guard is set after the file has been written, as a read-only folder would take no
        // new file, and it is destroyed at the end of the round.
        std::optional<ReadOnlyGuard> guard;
        if (c.readOnlyFolder) {
            guard.emplace(dir.path());
            if (!guard->active()) {
                std::cout << "in-place case skipped: " << guard->reason.toStdString() << '\n';
                continue;
            }
        }
        ProfileFile file(path);
        ASSERT_TRUE(file.setValue(u"Tarvix", u"Flags", u"1"));
        ASSERT_TRUE(file.setValue(u"Tarvix", u"Edit1_Text", QString(6000, u'7')));
        WriteResult result;
        {
            // The limit holds for every file the process writes, so it covers commit alone and is
            // lifted before the checks.
            const FileSizeLimit limit(static_cast<rlim_t>(old.size()) + 1000);
            result = file.commit();
        }
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.path, path);
        EXPECT_FALSE(result.reason.isEmpty());
        EXPECT_EQ(QFile::exists(path), c.existing);
        EXPECT_EQ(readBytes(path), c.existing ? old : QByteArray());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  c.existing ? QStringList{QStringLiteral("tarvelle.ini")} : QStringList{});
    }
}

TEST_F(ProfileFileTest, LeftoversOfKilledSavesGoAtTheNextSaveAndNothingElse)
{
    writeBytes(path, "[Tarvix]\nFlags=0\n");
    // A leftover is the file's name, ".tmp-" and six letters or digits. The names in others each
    // break this pattern: five or seven characters, a "!", another ending, another file's name, or
    // nothing after the dash.
    const QStringList leftovers{QStringLiteral("tarvelle.ini.tmp-a1B2c3"),
                                QStringLiteral("tarvelle.ini.tmp-ZZZZZZ")};
    const QStringList others{
        QStringLiteral("tarvelle.ini.tmp-a1B2c"),  QStringLiteral("tarvelle.ini.tmp-a1B2c34"),
        QStringLiteral("tarvelle.ini.tmp-a1B2c!"), QStringLiteral("tarvelle.ini.backup"),
        QStringLiteral("autre.ini.tmp-a1B2c3"),    QStringLiteral("tarvelle.ini.tmp-")};
    for (const QString& name : leftovers + others)
        writeBytes(dir.filePath(name), "partial");
    // Only plain files: a folder or a link with a leftover's name is not ours to remove.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tarvelle.ini.tmp-Folder")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("autre.ini.tmp-a1B2c3")),
                            dir.filePath(QStringLiteral("tarvelle.ini.tmp-Link00"))));

    ProfileFile file(path);
    ASSERT_TRUE(file.setValue(u"Tarvix", u"Flags", u"1"));
    ASSERT_TRUE(file.commit().ok);
    QStringList expected =
        others
        + QStringList{QStringLiteral("tarvelle.ini"), QStringLiteral("tarvelle.ini.tmp-Folder"),
                      QStringLiteral("tarvelle.ini.tmp-Link00")};
    expected.sort();
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              expected);
}

// The file keeps its mode, and a link to it stays a link whose target gets the new text.
TEST_F(ProfileFileTest, ASaveKeepsTheModeAndFollowsALink)
{
    const QString target = dir.filePath(QStringLiteral("elsewhere.ini"));
    writeBytes(target, "[Tarvix]\nFlags=0\n");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    // path is a link here and not a file, so a commit that replaced the name itself would leave a
    // plain file at path and the old text in the target.
    ASSERT_TRUE(QFile::link(target, path));
    ProfileFile file(path);
    ASSERT_TRUE(file.setValue(u"Tarvix", u"Flags", u"1"));
    ASSERT_TRUE(file.commit().ok);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readBytes(target), QByteArray("[Tarvix]\nFlags=1\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A file in an encoding the save could not write back (UTF-32 here) is left byte for byte as it
// was, and the failure says so.
TEST_F(ProfileFileTest, AFileInAnEncodingItCannotWriteBackIsLeftAsItWas)
{
    static constexpr char utf32Bytes[] =
        "\xFF\xFE\0\0[\0\0\0S\0\0\0]\0\0\0\n\0\0\0k\0\0\0=\0\0\0v\0\0\0\n\0\0\0";
    const QByteArray utf32(utf32Bytes, sizeof utf32Bytes - 1);
    writeBytes(path, utf32);
    ProfileFile file(path);
    EXPECT_EQ(file.document().find(u"S", u"k"), QStringLiteral("v"));
    ASSERT_TRUE(file.setValue(u"S", u"k", u"w"));
    const WriteResult result = file.commit();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.path, path);
    EXPECT_EQ(readBytes(path), utf32);
}

namespace {

std::string native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

struct stat statOf(const QString& path)
{
    // A fatal assertion cannot be used in a function that returns a value, so a failed call is
    // recorded and zeros are returned.
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st;
}

}  // namespace

// A save keeps who may read the file: owner, group, mode, access-control list and other extended
// attributes; and it drops an access list the new file would take from its folder.
TEST_F(ProfileFileTest, ASaveKeepsOwnerGroupModeAccessListAndAttributes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the file another owner needs root";
    writeBytes(path, "[Tarvix]\nFlags=0\n");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 4), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    const std::string acl = access_list::withNamedUser(6, 1234, 4, 0, 0);
    if (!access_list::set(native(path), acl))
        GTEST_SKIP() << "the file system keeps no access-control list";
    // Not every file system takes attributes of the user namespace, so a failure here narrows the
    // test instead of ending it. 4 is the length of "hand" without its closing NUL.
    const bool withUserAttribute =
        ::setxattr(QFile::encodeName(path).constData(), "user.origin", "hand", 4, 0) == 0;
    // New files of the folder would get another list.
    ASSERT_TRUE(access_list::set(native(dir.path()), access_list::withNamedUser(7, 4321, 7, 5, 5),
                                 access_list::defaultName));
    // The mode is taken after the list is set, because on a file with an access list the group
    // bits of the mode show the list's mask. It may therefore differ from 0600, and the later
    // check compares with this value.
    const struct stat before = statOf(path);

    ProfileFile file(path);
    ASSERT_TRUE(file.setValue(u"Tarvix", u"Flags", u"1"));
    const WriteResult result = file.commit();
    ASSERT_TRUE(result.ok) << result.reason.toStdString();

    EXPECT_EQ(readBytes(path), QByteArray("[Tarvix]\nFlags=1\n"));
    const struct stat after = statOf(path);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 4u);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(access_list::get(native(path)), acl);
    if (withUserAttribute) {
        EXPECT_EQ(access_list::get(native(path), "user.origin"), "hand");
    }

    // A file without a list stays without one, whatever its folder gives new files.
    ASSERT_EQ(::removexattr(QFile::encodeName(path).constData(), access_list::accessName), 0);
    const mode_t mode = statOf(path).st_mode & 07777;
    ProfileFile again(path);
    ASSERT_TRUE(again.setValue(u"Tarvix", u"Flags", u"2"));
    ASSERT_TRUE(again.commit().ok);
    EXPECT_EQ(access_list::get(native(path)), std::nullopt);
    EXPECT_EQ(statOf(path).st_mode & 07777, mode);
}

// Every name of a file with several gets the new text: it stays one file.
TEST_F(ProfileFileTest, AFileWithSeveralNamesStaysOneFile)
{
    writeBytes(path, "[Tarvix]\nFlags=0\n");
    const QString other = dir.filePath(QStringLiteral("shared.ini"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    ProfileFile file(path);
    ASSERT_TRUE(file.setValue(u"Tarvix", u"Flags", u"1"));
    ASSERT_TRUE(file.commit().ok);
    EXPECT_EQ(readBytes(other), QByteArray("[Tarvix]\nFlags=1\n"));
    // A new file renamed over path would have an inode of its own and leave shared.ini with the
    // old text; equal inodes and a count of two rule that out.
    EXPECT_EQ(statOf(path).st_ino, statOf(other).st_ino);
    EXPECT_EQ(statOf(path).st_nlink, 2u);
}

namespace {

// One save of the file by `nobody` (65534, in no other group): through setpriv, as a user of the
// machine would run it.
bool saveAsNobody(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                   QStringLiteral("--clear-groups"), QStringLiteral(SETTINGS_SAVE_ONCE), file,
                   QStringLiteral("v")});
    EXPECT_TRUE(process.waitForFinished(30000));
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

struct OtherUserCase {
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::optional<std::string> accessList;
    bool saved;  // else refused, the file as it was
};

}  // namespace

// What nobody may not write is never replaced nor changed, however open the folder; what nobody
// may write keeps its owner, group, mode and access list.
TEST_F(ProfileFileTest, AnotherUsersSaveNeverChangesWhoMayReadOrWriteTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running a save as another user needs root";
    // In the first row the user owns both file and folder and could replace the file by a rename,
    // yet its mode 0444 has to be respected. In the last row the mode alone would allow writing,
    // but the entry for user 65534 gives 4, read only, and counts before the permissions of
    // others.
    const OtherUserCase cases[] = {
        {"their own file, made read-only", 65534, 65534, 0444, std::nullopt, false},
        {"another's file they may write", 0, 0, 0666, std::nullopt, true},
        {"their own file in a group they are not in", 65534, 4, 0640, std::nullopt, true},
        {"another's file their access list lets them write", 0, 0, 0600,
         access_list::withNamedUser(6, 65534, 6, 0, 0), true},
        {"another's file their access list keeps them from writing", 0, 0, 0666,
         access_list::withNamedUser(6, 65534, 4, 6, 6), false},
    };
    // The folder belongs to the user who saves, so creating, renaming and removing files in it is
    // allowed; a refusal has to come from the state of the file itself.
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    for (const OtherUserCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        const QByteArray before("[Tarvix]\r\nFlags=0\r\n");
        writeBytes(path, before);
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        if (c.accessList && !access_list::set(native(path), *c.accessList))
            GTEST_SKIP() << "the file system keeps no access-control list";
        const struct stat old = statOf(path);

        EXPECT_EQ(saveAsNobody(path), c.saved);
        const struct stat now = statOf(path);
        EXPECT_EQ(readBytes(path) == before, !c.saved);
        // The inode stays the same in the saved cases too: this user cannot give a new file to
        // another owner or to a group they are not in, so the text has to go into the existing
        // file.
        EXPECT_EQ(now.st_ino, old.st_ino);
        EXPECT_EQ(now.st_uid, c.owner);
        EXPECT_EQ(now.st_gid, c.group);
        EXPECT_EQ(now.st_mode & 07777, old.st_mode & 07777);
        EXPECT_EQ(access_list::get(native(path)), c.accessList);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("tarvelle.ini")});
    }
}

namespace {

// Every key of the save reads back with the value it was given.
bool readsAs(const ProfileDocument& document, const KeyValues& save)
{
    for (const auto& [key, value] : save) {
        // find gives std::nullopt for an absent key, which differs from every value, so a lost
        // line also counts as not read back. Keys outside this section are not looked at.
        if (document.find(u"Tarvix", key) != value)
            return false;
    }
    return true;
}

// Saves the two value sets in turn for ever, in a child process the test kills at a random
// instant. The file left must be exactly one of the two saves or, when `exactBytes` is false,
// read as one of them.
void killSavesAtRandomInstants(const QString& path, int rounds, bool exactBytes)
{
    const KeyValues oldSave = tarvixSave(screenSuffix(1024, 768), {-1, -1, -3, -3},
                                         {295, 267, 728, 501}, firstRunProperties());
    KeyValues properties = firstRunProperties();
    // The new values are longer, so the file grows and shrinks in turn, and a write in place
    // passes through states where old and new text could be mixed.
    for (auto& [key, value] : properties)
        value += QStringLiteral(" and a longer new value");
    const KeyValues newSave =
        tarvixSave(screenSuffix(1024, 768), {-1, -1, -3, -3}, {10, 20, 443, 254}, properties);

    QByteArray oldBytes;
    QByteArray newBytes;
    // One save of each set gives the two reference texts. The old set comes second, so the first
    // round starts from it, and the child repeats the same order.
    for (const KeyValues* save : {&newSave, &oldSave}) {
        ProfileFile file(path);
        setAll(file, *save);
        ASSERT_TRUE(file.commit().ok);
        (save == &oldSave ? oldBytes : newBytes) = readBytes(path);
    }

    // The seed is fixed, so the series of delays is the same in each run; where a save is hit
    // still depends on how the processes are scheduled.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                for (const KeyValues* save : {&newSave, &oldSave}) {
                    // A ProfileFile is opened for each save, so the child also has to read what
                    // the previous save, or a killed round, has left. Values are set without
                    // setAll, as a test failure recorded in the child would go unseen.
                    ProfileFile file(path);
                    for (const auto& [key, value] : *save)
                        file.setValue(u"Tarvix", key, value);
                    if (!file.commit().ok)
                        ::_exit(1);
                }
            }
        }
        ::usleep(useconds_t(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting comes before reading: once the child has been collected, it can no longer write
        // to the file.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child failed at round " << round;
        const QByteArray left = readBytes(path);
        if (exactBytes) {
            ASSERT_TRUE(left == oldBytes || left == newBytes) << "round " << round << ":\n"
                                                              << left.toStdString();
        } else {
            const ProfileDocument parsed(left);
            ASSERT_TRUE(readsAs(parsed, oldSave) || readsAs(parsed, newSave))
                << "round " << round << ":\n"
                << left.toStdString();
        }
    }
}

}  // namespace

TEST_F(ProfileFileTest, AKilledSaveLeavesTheOldOrTheNewFile)
{
    killSavesAtRandomInstants(path, 200, true);
}

TEST_F(ProfileFileTest, AKilledSaveInPlaceLeavesTheOldOrTheNewFile)
{
    // The file has to exist before the folder is made read-only, as commit could not create it
    // afterwards. An empty one is enough, since the helper saves both sets before the first round.
    writeBytes(path, QByteArray());
    const ReadOnlyGuard guard(dir.path());
    if (!guard.active())
        GTEST_SKIP() << guard.reason.toStdString();
    // The bytes are not compared here, because a write in place can be cut off part way; what is
    // left must still read as one complete save.
    killSavesAtRandomInstants(path, 100, false);
}
