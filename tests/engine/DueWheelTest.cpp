// The wheel of due cycles: each cycle taken gives exactly the items filed under it, in
// order, however far ahead they were filed and whatever was taken out in between.
#include "engine/DueWheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace zandrel::test {
namespace {

using TWheel = TDueWheel<int>;

// Items are ordered by their index in `items`.
std::vector<int*> ItemsOf(const std::vector<TWheel::TEntry>& entries)
{
    std::vector<int*> items;
    for (const TWheel::TEntry& entry : entries)
        items.push_back(entry.Item);
    return items;
}

TEST(DueWheelTest, GivesEachCycleWhatWasFiledUnderIt)
{
    // Items filed near, a whole turn ahead and several turns ahead, taken from cycle 1 on.
    std::vector<int> items(8);
    const std::vector<int64_t> dues{1, 2, 2, 511, 512, 513, 3000, 5000};
    TWheel wheel;
    std::vector<TWheel::TEntry> due;
    wheel.Take(0, due);
    std::map<int64_t, std::vector<int*>> expected;
    // Filed last to first: each cycle comes out in order all the same.
    for (size_t i = items.size(); i-- > 0;)
        wheel.Add({static_cast<int64_t>(i), &items[i]}, dues[i]);
    for (size_t i = 0; i < items.size(); ++i)
        expected[dues[i]].push_back(&items[i]);
    wheel.Remove(&items[4], 512);
    expected[512].clear();
    for (int64_t cycle = 1; cycle <= 5000; ++cycle) {
        wheel.Take(cycle, due);
        EXPECT_EQ(ItemsOf(due), expected[cycle]) << cycle;
        if (cycle == 10) {
            // Filed while the wheel turns: just ahead, and beyond what the ring reaches now.
            wheel.Add({0, &items[0]}, 11);
            wheel.Add({1, &items[1]}, 2000);
            wheel.Remove(&items[6], 3000);
            expected[11] = {&items[0]};
            expected[2000] = {&items[1]};
            expected[3000].clear();
        }
    }
}

TEST(DueWheelTest, ClearedWheelStartsAtAnyCycle)
{
    int item = 0;
    TWheel wheel;
    std::vector<TWheel::TEntry> due;
    wheel.Add({0, &item}, 7);
    wheel.Clear();
    wheel.Add({0, &item}, 100'001);
    wheel.Take(100'000, due);
    EXPECT_TRUE(due.empty());
    wheel.Take(100'001, due);
    EXPECT_EQ(ItemsOf(due), std::vector<int*>{&item});
}

} // namespace
} // namespace zandrel::test
