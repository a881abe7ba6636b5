#include "conversion/radio_group_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

class RadioGroup : public ::testing::Test {
protected:
    RadioGroup()
    {
        group.onClick = [this] { clicks.push_back(group.itemIndex()); };
    }

    RadioGroupModel group{5, 0};
    std::vector<int> clicks;  // the item index seen by each click
};

TEST_F(RadioGroup, ClickRunsOnlyForAnotherItem)
{
    group.setItemIndex(0);
    group.setItemIndex(3);
    group.setItemIndex(3);
    EXPECT_EQ(clicks, std::vector<int>({3}));
}

TEST_F(RadioGroup, IndicesOutOfRangeAreClamped)
{
    group.setItemIndex(12);
    EXPECT_EQ(group.itemIndex(), 4);
    // -7 becomes -1, which means no item, and that change adds no click.
    group.setItemIndex(-7);
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_EQ(clicks, std::vector<int>({4}));
}

// Every index a settings file can hold, around both ends of the range -1 .. last item, for the
// currency's two items and the scale's five.
TEST(RadioGroupIndex, IsBroughtToTheNearerEndOfTheRange)
{
    struct Case {
        int count;
        std::int32_t assigned;
        int selected;
    };
    const Case cases[] = {
        {2, INT_MIN, -1}, {2, -3, -1}, {2, -2, -1}, {2, -1, -1}, {2, 0, 0},
        {2, 1, 1},        {2, 2, 1},   {2, 3, 1},   {2, 7, 1},   {2, INT_MAX, 1},
        {5, INT_MIN, -1}, {5, -2, -1}, {5, -1, -1}, {5, 0, 0},   {5, 3, 3},
        {5, 4, 4},        {5, 5, 4},   {5, 6, 4},   {5, 12, 4},  {5, INT_MAX, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.assigned << " in a group of " << c.count);
        // From no choice and from either end, so that each change, or none, shows.
        for (int start : {-1, 0, c.count - 1}) {
            RadioGroupModel group(c.count, start);
            std::vector<int> clicks;
            group.onClick = [&] { clicks.push_back(group.itemIndex()); };
            group.setItemIndex(c.assigned);
            EXPECT_EQ(group.itemIndex(), c.selected) << "from " << start;
            // A click runs for a change to an item, never for none or the same one.
            const bool clicked = c.selected != -1 && c.selected != start;
            EXPECT_EQ(clicks, clicked ? std::vector<int>{c.selected} : std::vector<int>{})
                << "from " << start;
        }
    }
}

TEST_F(RadioGroup, ClearingRunsNothingButReselectingAfterwardsDoes)
{
    group.setItemIndex(-1);
    EXPECT_TRUE(clicks.empty());
    group.setItemIndex(0);
    EXPECT_EQ(clicks, std::vector<int>({0}));
}

}  // namespace
