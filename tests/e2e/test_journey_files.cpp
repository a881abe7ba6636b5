// Settings files as users hold them: saved in UTF-16 by a Windows editor, in an encoding the
// program cannot write back, or kept from the user's writing by its mode or access-control list.
// What the program can write keeps every other line as it was; what it cannot is never changed, and
// every close says so.
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "tests/common/access_list.h"
#include "tests/common/locales_for_others.h"
#include "tests/e2e/journey.h"
#include "tests/e2e/wide_text.h"

namespace e2e {
namespace {

// The lines of a text, each without its line end; false in `crlf` when one ends otherwise.
std::vector<std::string> linesOf(const std::string& text, bool& crlf)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    crlf = true;
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r'))
            line.pop_back();
        else
            crlf = false;
        lines.push_back(line);
    }
    return lines;
}

std::string withCrlf(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// UTF-32 little-endian with its mark, from ASCII text.
std::string toUtf32(const std::string& ascii)
{
    std::string bytes("\xFF\xFE\0\0", 4);
    for (const char c : ascii) {
        bytes += c;
        bytes.append(3, '\0');
    }
    return bytes;
}

class FilesJourney : public JourneyTest {};
E2E_SUITE_RUN(FilesJourney, {.timeout = 45s});

TEST_F(FilesJourney, AUtf16FileIsReadAndWrittenBackInUtf16WithTheUsersLinesUntouched)
{
    const std::string comment = "; réglages gardés à la main \xE2\x82\xAC";
    const std::string text = comment + "\n"
                             + savedSettings({{"Edit1_Text", "7,5"}, {"RxSlider1_Value", "42"}})
                             + "[Autre]\nclé=valeur\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        program().stop();
        writeSettings(toUtf16(withCrlf(text), bigEndian));

        auto window = startShown();
        ASSERT_TRUE(window) << "no window: the start stopped at a message?\n" << program().output();
        EXPECT_EQ(rate(*window), "7,5");
        EXPECT_EQ(euros(*window), "42,00");
        typeRate(*window, "8,25");
        desktop().closeWindow(*window);
        ASSERT_TRUE(waitForMainWindowGone());
        ASSERT_TRUE(waitForSetting("Tarvix", "Edit1_Text", "8,25")) << settingsText();

        const std::string bytes = settingsBytes();
        EXPECT_TRUE(bytes.starts_with(bigEndian ? "\xFE\xFF" : "\xFF\xFE"));
        EXPECT_EQ(bytes.size() % 2, 0u);
        EXPECT_EQ(toUtf16(settingsText(), bigEndian), bytes) << "not all of it is UTF-16";
        bool crlf = false;
        const std::vector<std::string> lines = linesOf(settingsText(), crlf);
        EXPECT_TRUE(crlf) << settingsText();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), comment);
        EXPECT_EQ(lines.back(), "clé=valeur");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Tarvix]"), 1) << settingsText();
        EXPECT_EQ(setting("Tarvix", "RxSlider1_Value"), "42");

        program().stop();
        window = startShown();
        ASSERT_TRUE(window) << program().output();
        EXPECT_EQ(rate(*window), "8,25");
    }
}

// UTF-32 is read, but not written back: the file stays byte for byte, and the close says so.
TEST_F(FilesJourney, AFileInAnEncodingItCannotWriteBackIsLeftAsItWasAndReported)
{
    const std::string utf32 = toUtf32(withCrlf(savedSettings({{"Edit1_Text", "7,5"}})));
    writeSettings(utf32);

    const auto window = startShown();
    ASSERT_TRUE(window) << "no window: the start stopped at a message?\n" << program().output();
    EXPECT_EQ(rate(*window), "7,5");
    EXPECT_TRUE(closeAndAnswerTheBox(*window)) << "no error box";
    EXPECT_TRUE(waitForMainWindowGone());
    EXPECT_TRUE(program().running());
    EXPECT_EQ(settingsBytes(), utf32);
}

struct DeniedCase {
    const char* name;
    uid_t owner;
    mode_t mode;
    bool accessList;  // a list that lets nobody read, not write
};

void PrintTo(const DeniedCase& c, std::ostream* out)
{
    *out << c.name;
}

// The program runs as nobody (65534), through setpriv, in a folder nobody may write.
class DeniedFileJourney : public FilesJourney, public ::testing::WithParamInterface<DeniedCase> {
protected:
    void SetUp() override
    {
        FilesJourney::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "running the program as another user needs root";
        const std::filesystem::path folder = program().executable().parent_path();
        std::filesystem::permissions(session().tempDir(),
                                     std::filesystem::perms::others_exec
                                         | std::filesystem::perms::group_exec,
                                     std::filesystem::perm_options::add);
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        locales_ = locales_for_others::copyInto(session().tempDir(), "fr_FR.UTF-8");
        ASSERT_FALSE(locales_.empty()) << "the French locale could not be copied for nobody";
        program().setLauncher(asNobody({}));
    }

    // setpriv as nobody, then env with `variables` and the French locale nobody can reach.
    std::vector<std::string> asNobody(const std::vector<std::string>& variables) const
    {
        std::vector<std::string> launcher{
            "setpriv", "--reuid=65534", "--regid=65534",      "--clear-groups",
            "--",      "env",           "LOCPATH=" + locales_};
        launcher.insert(launcher.end(), variables.begin(), variables.end());
        return launcher;
    }

private:
    std::string locales_;
};
E2E_SUITE_RUN(DeniedFileJourney, {.timeout = 45s});

TEST_P(DeniedFileJourney, IsReportedAtEveryCloseAndNeverChanged)
{
    const DeniedCase& c = GetParam();
    writeSettings(savedSettings({{"RxSlider1_Value", "42"}}));
    const std::string file = program().settingsFile().string();
    ASSERT_EQ(::chown(file.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    if (c.accessList && !access_list::set(file, access_list::withNamedUser(6, 65534, 4, 6, 6)))
        GTEST_SKIP() << "the file system keeps no access-control list";
    if (c.owner != 65534) {
        // Another user's file beside the program is never the program's: nobody reaches this one
        // from its own configuration folder, through a link, as a file shared with it is reached.
        const std::filesystem::path config = session().tempDir() / "config";
        std::filesystem::create_directories(config / "tarvelle");
        for (const auto& folder : {config, config / "tarvelle"})
            ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);  // nobody's, whatever the umask
        std::filesystem::create_symlink(file, config / "tarvelle" / "tarvelle.ini");
        program().setLauncher(asNobody({"XDG_CONFIG_HOME=" + config.string()}));
    }
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const std::string bytes = settingsBytes();

    auto window = startShown();
    ASSERT_TRUE(window) << program().output();
    EXPECT_EQ(euros(*window), "42,00");
    const auto icon = desktop().waitForTrayIcon(program().pid());
    ASSERT_TRUE(icon) << program().output();
    // Two closes, two boxes.
    for (int close = 0; close < 2; ++close) {
        SCOPED_TRACE("close " + std::to_string(close));
        if (close > 0) {
            ASSERT_TRUE(chooseTrayEntry(*icon, 0));
            window = waitForMainWindow();
            ASSERT_TRUE(window);
        }
        EXPECT_TRUE(closeAndAnswerTheBox(*window)) << "no error box";
        EXPECT_TRUE(waitForMainWindowGone());
        EXPECT_EQ(settingsBytes(), bytes);
    }
    // Ending tries at the close and once more as the window goes.
    ASSERT_TRUE(endAnsweringBothReports(*icon));
    EXPECT_EQ(program().waitForExit(5s), 0);

    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(settingsBytes(), bytes);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

INSTANTIATE_TEST_SUITE_P(Files, DeniedFileJourney,
                         ::testing::Values(DeniedCase{"ReadOnlyByItsMode", 65534, 0444, false},
                                           DeniedCase{"ReadOnlyByItsAccessList", 0, 0666, true}),
                         [](const ::testing::TestParamInfo<DeniedCase>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
}  // namespace e2e
