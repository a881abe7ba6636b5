/*
 * Checks which index a five-item radio group keeps and when it calls onClick. The fixture's
 * handler reads the index back from the group, so an entry in the list also proves that the new
 * index was stored before the handler ran.
 */
#include "conversion/radio_group_model.h"

#include <gtest/gtest.h>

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

TEST_F(RadioGroup, ClearingRunsNothingButReselectingAfterwardsDoes)
{
    group.setItemIndex(-1);
    EXPECT_TRUE(clicks.empty());
    group.setItemIndex(0);
    EXPECT_EQ(clicks, std::vector<int>({0}));
}

}  // namespace
