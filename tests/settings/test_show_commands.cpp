// The show command a settings file holds, read back into the state the window is shown in.
#include "settings/window_storage.h"
#include "tests/common/case_name.h"
#include "tests/common/file_bytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A fixed-size window that records the state it is given.
class StateHost : public PlacementHost {
public:
    std::optional<WindowShowState> state;

    WindowPlacement placement() const override
    {
        return {0, 1, {-1, -1}, {-1, -1}, {10, 10, 443, 244}};
    }
    void setPlacement(const WindowPlacement&) override {}
    bool isResizable() const override { return false; }
    void setShowState(WindowShowState s) override { state = s; }
    bool isApplicationMinimised() const override { return false; }
    QSize screenSize() const override { return {1024, 768}; }
    std::vector<QRect> screenGeometries() const override { return {QRect(0, 0, 1024, 768)}; }
    int titleBarHeight() const override { return 20; }
    QSize frameThickness() const override { return {3, 3}; }
};

struct ShowCmdCase {
    const char* stored;  // nullptr: no ShowCmd key
    WindowShowState state;
};

void PrintTo(const ShowCmdCase& c, std::ostream* os)
{
    *os << "ShowCmd=" << (c.stored ? c.stored : "(missing)") << " -> "
        << (c.state == WindowShowState::Maximised ? "maximised" : "normal");
}

class ShowCmd : public ::testing::TestWithParam<ShowCmdCase> {};

TEST_P(ShowCmd, GivesTheStateOfItsShowCommand)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tarvelle.ini"));
    QByteArray file = "[Tarvix]\n";
    if (GetParam().stored)
        file += QByteArray("ShowCmd=") + GetParam().stored + '\n';
    writeBytes(path, file);
    StateHost host;
    WindowStorage storage(path, QStringLiteral("Tarvix"), host, {}, {});
    storage.restore();
    EXPECT_EQ(host.state, GetParam().state);
}

constexpr WindowShowState normal = WindowShowState::Normal;
constexpr WindowShowState maximised = WindowShowState::Maximised;

// Every show command a window can be saved with, and the numbers just outside them: 1, 5 and 9 are
// normal, 3 maximised; the minimised ones (2, 6, 7) come back normal, since a window minimised at
// its show could not be reached where the desktop shows no taskbar; any other is normal, as for
// this window by default.
INSTANTIATE_TEST_SUITE_P(
    EveryShowCommand, ShowCmd,
    ::testing::Values(ShowCmdCase{"-1", normal}, ShowCmdCase{"0", normal}, ShowCmdCase{"1", normal},
                      ShowCmdCase{"2", normal}, ShowCmdCase{"3", maximised},
                      ShowCmdCase{"4", normal}, ShowCmdCase{"5", normal}, ShowCmdCase{"6", normal},
                      ShowCmdCase{"7", normal}, ShowCmdCase{"8", normal}, ShowCmdCase{"9", normal},
                      ShowCmdCase{"10", normal}, ShowCmdCase{"11", normal},
                      ShowCmdCase{"-3", normal}, ShowCmdCase{"0x3", maximised},
                      ShowCmdCase{"$3", maximised}, ShowCmdCase{" 3 ", maximised},
                      ShowCmdCase{"3x", normal}, ShowCmdCase{"", normal},
                      ShowCmdCase{nullptr, normal}),
    [](const auto& info) {
        return info.param.stored ? caseNameOf(info.param.stored) : std::string("Missing");
    });

}  // namespace
