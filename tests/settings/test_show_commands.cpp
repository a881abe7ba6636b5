// The show command a settings file holds, and the state the window is then shown and saved in.
#include "settings/window_storage.h"
#include "tests/common/case_name.h"
#include "tests/common/file_bytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A fixed-size window that records whether it was brought out of a minimised state.
class StateHost : public PlacementHost {
public:
    int minimisedLeft = 0;

    WindowPlacement placement() const override
    {
        return {0, {-1, -1}, {-1, -1}, {10, 10, 443, 244}};
    }
    void setPlacement(const WindowPlacement&) override {}
    void leaveMinimised() override { ++minimisedLeft; }
    bool isApplicationMinimised() const override { return false; }
    QSize screenSize() const override { return {1024, 768}; }
    std::vector<QRect> screenGeometries() const override { return {QRect(0, 0, 1024, 768)}; }
    int titleBarHeight() const override { return 20; }
    QSize frameThickness() const override { return {3, 3}; }
};

class ShowCmd : public ::testing::TestWithParam<const char*> {};  // nullptr: no ShowCmd key

// The window has a fixed size and a desktop may give it no taskbar: whatever the file holds, it is
// shown normal, never minimised, and the next save stores it as normal.
TEST_P(ShowCmd, ShowsTheWindowNormalAndSavesItNormal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tarvelle.ini"));
    QByteArray file = "[Tarvix]\n";
    if (GetParam())
        file += QByteArray("ShowCmd=") + GetParam() + '\n';
    writeBytes(path, file);
    StateHost host;
    WindowStorage storage(path, QStringLiteral("Tarvix"), host, {}, {});
    storage.restore();
    EXPECT_EQ(host.minimisedLeft, 1);
    storage.save();
    EXPECT_TRUE(readBytes(path).contains("\nShowCmd=1\n")) << readBytes(path).toStdString();
}

// Every show command a window can be saved with (1 normal, 2, 6 and 7 minimised, 3 maximised, 5, 9
// and the others shown), the numbers just outside them, and written forms of 3.
INSTANTIATE_TEST_SUITE_P(EveryShowCommand, ShowCmd,
                         ::testing::Values("-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                           "10", "11", "-3", "0x3", "$3", " 3 ", "3x", "", nullptr),
                         [](const auto& test) {
                             return test.param ? caseNameOf(test.param) : std::string("Missing");
                         });

}  // namespace
