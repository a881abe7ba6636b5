// The program at a device scale, as a high-resolution screen shows it: its notification-area icon
// keeps its square shape and fills the height the tray gives it.
#include <cstdio>
#include <sstream>

#include "tests/e2e/journey.h"

namespace e2e {
namespace {

struct Scale {
    const char* name;
    const char* factor;
};

void PrintTo(const Scale& scale, std::ostream* os)
{
    *os << "QT_SCALE_FACTOR=" << scale.factor;
}

class DeviceScaleJourney : public JourneyTest, public ::testing::WithParamInterface<Scale> {};
E2E_SUITE_RUN(DeviceScaleJourney, {.timeout = 45s});

TEST_P(DeviceScaleJourney, TrayIconIsASquareAsHighAsItsPlace)
{
    EnvOverrides env = french();
    env.push_back({"QT_SCALE_FACTOR", GetParam().factor});
    program().start(env);
    const auto icon = desktop().waitForTrayIcon(program().pid(), 10s);
    ASSERT_TRUE(icon) << program().output();
    // The window, larger by the scale, is drawn by then, and the icon with it.
    ASSERT_TRUE(desktop().waitForWindow("^Tarvelle$", 10s));

    // The icon's place on the screen, and what of it differs from the tray's background.
    const Geometry place = desktop().geometry(*icon);
    const auto screen = session().tempDir() / "screen.png";
    ASSERT_TRUE(desktop().screenshot(screen));
    std::ostringstream crop;
    crop << place.width << "x" << place.height << "+" << place.x << "+" << place.y;
    const CommandResult trimmed =
        session().run({"convert", screen.string(), "-crop", crop.str(), "+repage", "-fuzz", "8%",
                       "-trim", "-format", "%w %h", "info:"});
    ASSERT_TRUE(trimmed.ok());
    int width = 0;
    int height = 0;
    ASSERT_EQ(std::sscanf(trimmed.out.c_str(), "%d %d", &width, &height), 2) << trimmed.out;
    const int side = std::min(place.width, place.height);
    EXPECT_LE(std::abs(width - height), 1)
        << width << "x" << height << " drawn in a place of " << crop.str();
    EXPECT_GE(height, side - 2) << width << "x" << height << " drawn in a place of " << crop.str();
}

INSTANTIATE_TEST_SUITE_P(Scales, DeviceScaleJourney,
                         ::testing::Values(Scale{"one", "1"}, Scale{"one_and_a_half", "1.5"},
                                           Scale{"two", "2"}),
                         [](const ::testing::TestParamInfo<Scale>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
}  // namespace e2e
