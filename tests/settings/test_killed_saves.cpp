// A save killed at any of the system calls that change files leaves the whole old text or the whole
// new text, never anything in between, and the next save clears what the kill left behind. strace
// kills the saving process on entry to the n-th call of one kind, for every kind and every n, so
// that every point between two changes of the file is tried: for a file replaced by a new one, one
// written in place, one in UTF-16 and one with an access-control list.
#include "tests/common/access_list.h"
#include "tests/common/file_bytes.h"
#include "tests/settings/read_only.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

namespace {

// Every call by which a save changes a file or a folder; "?" lets strace pass over a name this
// architecture lacks.
const QStringList fileChangingCalls{
    QStringLiteral("pwrite64"),  QStringLiteral("fchmod"),       QStringLiteral("fchown"),
    QStringLiteral("fdatasync"), QStringLiteral("fsync"),        QStringLiteral("ftruncate"),
    QStringLiteral("fallocate"), QStringLiteral("rename"),       QStringLiteral("renameat"),
    QStringLiteral("renameat2"), QStringLiteral("unlink"),       QStringLiteral("unlinkat"),
    QStringLiteral("fsetxattr"), QStringLiteral("fremovexattr"),
};
constexpr int maxCallsOfAKind = 20;

struct Tally {
    int tried = 0;    // saves started and killed
    int oldText = 0;  // left the whole old text
    int newText = 0;  // left the whole new text
    int padded = 0;   // the new text followed by blank lines only (in place, killed before the cut)
    int torn = 0;     // anything else
    int leftovers = 0;  // kills that left a file beside the settings file
    int listLost = 0;   // kills that left the file without its access-control list
};

enum class FileKind { Replaced, InPlace, Utf16, AccessList };

std::string kindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Replaced:
        return "Replaced";
    case FileKind::InPlace:
        return "InPlace";
    case FileKind::Utf16:
        return "Utf16";
    case FileKind::AccessList:
        return "AccessList";
    }
    return {};
}

void PrintTo(FileKind kind, std::ostream* os)
{
    switch (kind) {
    case FileKind::Replaced:
        *os << "a file the save replaces";
        return;
    case FileKind::InPlace:
        *os << "a file written in place (its folder read-only)";
        return;
    case FileKind::Utf16:
        *os << "a UTF-16 file";
        return;
    case FileKind::AccessList:
        *os << "a file with an access-control list";
        return;
    }
}

// How a file of the kind starts, before its first save.
QByteArray firstBytes(FileKind kind)
{
    // "[Tarvix]" and a CRLF in UTF-16 little-endian, with its byte-order mark.
    return kind == FileKind::Utf16 ? QByteArray("\xFF\xFE[\0T\0a\0r\0v\0i\0x\0]\0\r\0\n\0", 22)
                                   : QByteArray();
}

class KilledSaveTest : public ::testing::TestWithParam<FileKind> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            GTEST_SKIP() << "strace is not installed (scripts/install-deps.sh installs it)";
    }

    // Runs one save of `value`; killed on entry to the n-th `call` unless `call` is empty. True
    // when the save ran to its end.
    bool save(const QString& value, const QString& call = {}, int n = 0)
    {
        QProcess process;
        // The leak check at exit cannot run under a tracer.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(env);
        QStringList arguments{QStringLiteral(SETTINGS_SAVE_ONCE), path, value};
        if (call.isEmpty()) {
            process.start(arguments.takeFirst(), arguments);
        } else {
            arguments =
                QStringList{QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                            QStringLiteral("-e"),
                            QStringLiteral("inject=?%1:signal=SIGKILL:when=%2").arg(call).arg(n)}
                + arguments;
            process.start(QStringLiteral("strace"), arguments);
        }
        EXPECT_TRUE(process.waitForFinished(30000)) << call.toStdString() << " " << n;
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QStringList othersInFolder() const
    {
        QStringList names =
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("tarvelle.ini"));
        return names;
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("tarvelle.ini"));
};

TEST_P(KilledSaveTest, LeavesTheWholeOldOrTheWholeNewText)
{
    const FileKind kind = GetParam();
    const bool inPlace = kind == FileKind::InPlace;
    const std::string acl = access_list::withNamedUser(6, 1234, 4, 4, 0);
    Tally tally;
    // The new text is shorter than the old one, then longer: in place, both a cut and a growth.
    for (const auto& [oldValue, newValue] :
         {std::pair{"an old value, longer than the new one, number ", "new "},
          std::pair{"old ", "a new value, longer than the old one, number "}}) {
        QFile::remove(path);
        writeBytes(path, firstBytes(kind));
        if (kind == FileKind::AccessList
            && !access_list::set(QFile::encodeName(path).toStdString(), acl))
            GTEST_SKIP() << "the file system keeps no access-control list";
        ASSERT_TRUE(save(QString::fromLatin1(oldValue)));
        const QByteArray oldBytes = readBytes(path);
        ASSERT_TRUE(save(QString::fromLatin1(newValue)));
        const QByteArray newBytes = readBytes(path);
        ASSERT_NE(oldBytes, newBytes);
        ASSERT_EQ(oldBytes.startsWith(firstBytes(kind)), true);

        std::optional<ReadOnlyGuard> readOnlyFolder;
        if (inPlace) {
            readOnlyFolder.emplace(dir.path());
            if (!readOnlyFolder->active())
                GTEST_SKIP() << readOnlyFolder->reason.toStdString();
        }
        for (const QString& call : fileChangingCalls) {
            for (int n = 1;; ++n) {
                ASSERT_LE(n, maxCallsOfAKind)
                    << "the save never ran to its end with " << call.toStdString() << " killed";
                writeBytes(path, oldBytes);
                if (save(QString::fromLatin1(newValue), call, n))
                    break;
                ++tally.tried;
                const QByteArray left = readBytes(path);
                if (left == oldBytes) {
                    ++tally.oldText;
                } else if (left == newBytes) {
                    ++tally.newText;
                } else if (left.startsWith(newBytes)
                           && left.sliced(newBytes.size()).count('\n')
                                  == left.size() - newBytes.size()) {
                    ++tally.padded;
                } else {
                    ++tally.torn;
                    ADD_FAILURE() << "killed at " << call.toStdString() << " #" << n << ":\n"
                                  << left.toStdString();
                }
                if (!othersInFolder().isEmpty())
                    ++tally.leftovers;
                if (kind == FileKind::AccessList
                    && access_list::get(QFile::encodeName(path).toStdString()) != acl)
                    ++tally.listLost;
            }
        }
        // The last, whole save cleared whatever the kills had left.
        EXPECT_EQ(othersInFolder(), QStringList{});
    }

    std::cout << kindName(kind) << ": " << tally.tried << " saves killed, " << tally.oldText
              << " left the old text, " << tally.newText << " the new text, " << tally.padded
              << " the new text with blank lines after it, " << tally.torn << " anything else; "
              << tally.leftovers << " left a temporary file, " << tally.listLost
              << " a file without its access-control list\n";
    EXPECT_EQ(tally.listLost, 0);
    EXPECT_EQ(tally.torn, 0);
    EXPECT_GT(tally.oldText, 0);
    EXPECT_GT(tally.newText + tally.padded, 0);
    if (!inPlace) {
        EXPECT_EQ(tally.padded, 0);
        EXPECT_GT(tally.leftovers,
                  0);  // kills between the temporary file and its rename were tried
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledSaveTest,
                         ::testing::Values(FileKind::Replaced, FileKind::InPlace, FileKind::Utf16,
                                           FileKind::AccessList),
                         [](const ::testing::TestParamInfo<FileKind>& test) {
                             return kindName(test.param);
                         });

}  // namespace
