// Saves on a full disk, and in place in a folder that takes no new file: the settings file keeps
// its whole old text or gets the whole new text, and a save that could not be made is reported. A
// file in UTF-16 stays so, and a file's access-control list stays with it.
// The program runs from a small tmpfs of the test's own, filled to the chosen level.
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "tests/common/access_list.h"
#include "tests/common/immutable_file.h"
#include "tests/e2e/journey.h"
#include "tests/e2e/wide_text.h"

namespace e2e {
namespace {

constexpr std::size_t kPage = 4096;

// A settings file of a little under a page that a save makes longer than one: its placement keys
// for the screen size are missing, and another program's section fills it up.
std::string almostAPage()
{
    std::string text;
    std::istringstream lines(savedSettings());
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("MinMaxPos(") && !line.starts_with("NormPos("))
            text += line + "\n";
    }
    text += "[Autre]\n";
    while (text.size() < kPage - 60)
        text += "; une ligne d'un autre programme, qui reste telle quelle\n";
    return text;
}

// A settings file that a save makes shorter: blanks after a value are never written back.
std::string withBlanksToTrim()
{
    return savedSettings({{"Label1_Caption", "0,00" + std::string(600, ' ')}});
}

class DiskJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a file system needs root";
        folder_ = session().tempDir() / "app";
        std::filesystem::create_directories(folder_);
        // Larger than the program's copy (about 18 MB with its debugging symbols), which lives on
        // it too.
        ASSERT_EQ(
            ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=48m,mode=0700"),
            0)
            << std::strerror(errno);
        mounted_ = true;
        program();
    }

    void TearDown() override
    {
        if (mounted_) {
            if (HasFailure())
                saveArtifacts();
            readOnlyFolder_.reset();
            program().stop();
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
        JourneyTest::TearDown();
    }

    // Fills the disk, then frees `pages` pages of it; false when the free space is not that.
    bool fillLeaving(std::size_t pages)
    {
        const auto filler = folder_ / "filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const std::vector<char> block(64 * 1024, '\0');
        off_t size = 0;
        for (std::size_t chunk : {block.size(), kPage, std::size_t(1)}) {
            for (ssize_t n; (n = ::write(fd, block.data(), chunk)) > 0;)
                size += n;
        }
        const off_t used = (size + off_t(kPage) - 1) / off_t(kPage);
        const bool cut =
            used >= off_t(pages) && ::ftruncate(fd, (used - off_t(pages)) * off_t(kPage)) == 0;
        ::close(fd);
        return cut && freePages() == pages;
    }

    std::size_t freePages()
    {
        struct statvfs st {};
        if (::statvfs(folder_.c_str(), &st) != 0)
            return 0;
        return std::size_t(st.f_bavail) * st.f_frsize / kPage;
    }

    // Nothing may be left beside the program, its log, the filler and the settings file.
    std::vector<std::string> strayFiles()
    {
        std::vector<std::string> stray;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            const std::string name = entry.path().filename();
            if (name != "tarvelle" && name != "tarvelle.ini" && name != "output.log"
                && name != "filler")
                stray.push_back(name);
        }
        return stray;
    }

    // The folder takes no new file, while the settings file in it stays writable.
    bool makeFolderReadOnly()
    {
        readOnlyFolder_.emplace(folder_.string());
        return readOnlyFolder_->active();
    }

    std::filesystem::path folder_;
    bool mounted_ = false;
    std::optional<ImmutableFile> readOnlyFolder_;
};
E2E_SUITE_RUN(DiskJourney, {.timeout = 45s});

struct FillCase {
    const char* name;
    std::string before;  // the settings file before the save; empty: a first run
    bool inPlace;        // the folder takes no new file
    std::size_t freePages;
    bool saved;          // the whole new text is expected, else the old file untouched and a box
    bool utf16 = false;  // the file is in UTF-16, as a Windows editor saves "Unicode"
    bool accessList = false;  // the file has an access-control list
};

const std::string listOfTheFile = access_list::withNamedUser(6, 1234, 4, 4, 0);

void PrintTo(const FillCase& c, std::ostream* out)
{
    *out << c.name;
}

class FillLevelJourney : public DiskJourney, public ::testing::WithParamInterface<FillCase> {};
E2E_SUITE_RUN(FillLevelJourney, {.timeout = 45s});

TEST_P(FillLevelJourney, ASaveWritesTheWholeNewTextOrLeavesTheOldFileAndSaysSo)
{
    const FillCase& c = GetParam();
    const std::string beforeBytes = c.utf16 ? toUtf16(c.before) : c.before;
    if (!c.before.empty())
        writeSettings(beforeBytes);
    const std::string file = program().settingsFile().string();
    if (c.accessList && !access_list::set(file, listOfTheFile))
        GTEST_SKIP() << "the file system keeps no access-control list";
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    ASSERT_TRUE(fillLeaving(c.freePages)) << freePages() << " pages free";
    if (c.inPlace && !makeFolderReadOnly())
        GTEST_SKIP() << "the file system refuses the immutable attribute";

    const bool reported = closeAndAnswerTheBox(*window);
    EXPECT_TRUE(waitForMainWindowGone());
    EXPECT_TRUE(program().running());
    if (c.saved) {
        EXPECT_FALSE(reported);
        EXPECT_NE(settingsText(), c.before);
        EXPECT_EQ(setting("Tarvix", "Label1_Caption"), "0,00");
        EXPECT_TRUE(setting("Tarvix", "NormPos(1024x768)"));
        EXPECT_EQ(setting("Visible", "Visible au demarrage"), "True");
        EXPECT_FALSE(settingsText().ends_with("\n\n")) << settingsText();
        if (c.before.find("[Autre]") != std::string::npos) {
            EXPECT_NE(settingsText().find("[Autre]"), std::string::npos);
        }
        if (c.utf16) {
            EXPECT_EQ(settingsBytes(), toUtf16(settingsText())) << "not all of it is UTF-16";
        }
    } else {
        EXPECT_TRUE(reported) << "no error box";
        EXPECT_EQ(std::filesystem::exists(program().settingsFile()), !c.before.empty());
        EXPECT_EQ(settingsBytes(), beforeBytes);
    }
    if (c.accessList) {
        EXPECT_EQ(access_list::get(file), listOfTheFile);
    }
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Disk, FillLevelJourney,
    ::testing::Values(FillCase{"FullDisk", almostAPage(), false, 0, false},
                      FillCase{"OnePageFreeForATwoPageText", almostAPage(), false, 1, false},
                      FillCase{"RoomEnough", almostAPage(), false, 4, true},
                      FillCase{"InPlaceFullDiskGrowingText", almostAPage(), true, 0, false},
                      FillCase{"InPlaceFullDiskShorterText", withBlanksToTrim(), true, 0, true},
                      FillCase{"InPlaceRoomEnough", almostAPage(), true, 2, true},
                      FillCase{"Utf16FullDisk", almostAPage(), false, 0, false, true},
                      FillCase{"Utf16RoomEnough", almostAPage(), false, 6, true, true},
                      FillCase{"AccessListFullDisk", almostAPage(), false, 0, false, false, true},
                      FillCase{"AccessListRoomEnough", almostAPage(), false, 4, true, false, true}),
    [](const ::testing::TestParamInfo<FillCase>& test) { return std::string(test.param.name); });

// A first run on a full disk writes no file at all, so the next start, with room again, is a first
// run still and not a start with an empty rate.
TEST_F(DiskJourney, AFirstRunOnAFullDiskLeavesNoFileBehind)
{
    auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    ASSERT_TRUE(fillLeaving(0));
    EXPECT_TRUE(closeAndAnswerTheBox(*window));
    EXPECT_FALSE(std::filesystem::exists(program().settingsFile()));

    std::filesystem::remove(folder_ / "filler");
    program().stop();
    window = startShown();
    ASSERT_TRUE(window) << "no window: the start stopped at a message?\n" << program().output();
    EXPECT_EQ(rate(*window), "6,55957");
    desktop().closeWindow(*window);
    EXPECT_TRUE(waitForSetting("Tarvix", "Edit1_Text", "6,55957"));
}

// Ended by a signal while hidden on a full disk: the program still ends, exit 0, and the file
// keeps its old text.
TEST_F(DiskJourney, ASignalWhileHiddenOnAFullDiskLeavesTheOldFile)
{
    const std::string before = almostAPage();
    writeSettings(before);
    const auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    ASSERT_TRUE(fillLeaving(0));
    EXPECT_TRUE(closeAndAnswerTheBox(*window));
    ASSERT_TRUE(waitForMainWindowGone());

    ASSERT_EQ(kill(program().pid(), SIGTERM), 0);
    // Whether the failure is shown in a box or written to the error output, the program ends.
    std::optional<int> exit;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (const auto box = waitForMessageBox(100ms))
                desktop().sendKeys(*box, {"Return"});
            return (exit = program().waitForExit(100ms)).has_value();
        },
        10s));
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(settingsText(), before);
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

}  // namespace
}  // namespace e2e
