// Where the window opens after a settings file has said where it was: a place from which it can be
// taken by its title bar is kept as stored, half off the screen too; no usable place, or one that
// leaves too little of the title bar on the screen to take, gives the window its designed place,
// and that is the place saved at the next close.
#include <map>
#include <optional>
#include <sstream>

#include "tests/e2e/journey.h"

namespace e2e {
namespace {

constexpr Point kDesignedPlace{118, 114};  // outer left and top

// The saved file with every line of the named placement keys (their screen-suffixed forms too) set
// to the value given, or dropped for nullopt.
std::string savedWith(const std::map<std::string, std::optional<std::string>>& placement)
{
    std::istringstream in(savedSettings());
    std::string text;
    for (std::string line; std::getline(in, line);) {
        const auto entry = placement.find(line.substr(0, line.find_first_of("(=")));
        if (entry == placement.end()) {
            text += line + "\n";
        } else if (entry->second) {
            text += line.substr(0, line.find('=') + 1) + *entry->second + "\n";
        }
    }
    return text;
}

struct PlacementCase {
    const char* name;
    std::string file;
    Point expected;  // outer left and top
};

class PlacementJourney : public JourneyTest {
protected:
    // Starts the program on each file in turn: where its window opens, and what the next close
    // saves.
    void expectPlaces(const std::vector<PlacementCase>& cases)
    {
        const Point screen = desktop().screenSize();
        ASSERT_EQ(screen.x, 1024);  // the size every case below is written for
        ASSERT_EQ(screen.y, 768);
        for (const PlacementCase& c : cases) {
            SCOPED_TRACE(c.name);
            program().stop();
            writeSettings(c.file);
            const auto window = startShown();
            ASSERT_TRUE(window) << program().output();
            const Geometry outer = outerGeometry(*window);
            EXPECT_EQ(outer.x, c.expected.x);
            EXPECT_EQ(outer.y, c.expected.y);

            desktop().closeWindow(*window);
            ASSERT_TRUE(waitForMainWindowGone());
            const std::string place =
                std::to_string(c.expected.x) + "," + std::to_string(c.expected.y) + ",";
            EXPECT_TRUE(waitUntil(
                [&] { return setting("Tarvix", "NormPos").value_or("").starts_with(place); }, 5s))
                << settingsText();
        }
    }
};
E2E_SUITE_RUN(PlacementJourney, {.timeout = 45s});

TEST_F(PlacementJourney, WithoutAUsableStoredPlaceTheWindowOpensAtItsDesignedPlace)
{
    expectPlaces({
        {"no placement keys",
         savedWith({{"Flags", std::nullopt},
                    {"ShowCmd", std::nullopt},
                    {"MinMaxPos", std::nullopt},
                    {"NormPos", std::nullopt}}),
         kDesignedPlace},
        {"NormPos not numbers", savedWith({{"NormPos", "abc,def,ghi,jkl"}}), kDesignedPlace},
        {"NormPos with right not above left", savedWith({{"NormPos", "500,300,500,400"}}),
         kDesignedPlace},
    });
}

TEST_F(PlacementJourney, StoredPlaceWithTheTitleBarOffTheScreenGivesTheDesignedPlace)
{
    expectPlaces({
        {"off the bottom right corner", savedWith({{"NormPos", "1500,900,1929,1129"}}),
         kDesignedPlace},
        {"beyond any screen",
         savedWith({{"NormPos", "2147483000,2147483000,2147483429,2147483229"}}), kDesignedPlace},
        {"hanging below the screen with the title bar on it",
         savedWith({{"NormPos", "580,700,1013,934"}}),
         {580, 700}},
    });
}

// The window takes only the place of a saved rectangle, whatever its width (433 here), and 48
// pixels of its title bar on the screen are enough to take it back.
TEST_F(PlacementJourney, AWindowLeftHalfOffTheScreenOpensWhereItWasLeft)
{
    expectPlaces({
        {"half past the right edge", savedWith({{"NormPos", "700,114,1133,348"}}), {700, 114}},
        {"half past the left edge", savedWith({{"NormPos", "-300,114,133,348"}}), {-300, 114}},
        {"40 pixels of the title bar left on the screen",
         savedWith({{"NormPos", "984,114,1417,348"}}), kDesignedPlace},
    });
}

}  // namespace
}  // namespace e2e
