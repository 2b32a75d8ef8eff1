// The list of next-visit cycles: the walk must find exactly the entries due, however
// entries were set, moved and dropped, and never look past the end of the list.
#include "engine/DueList.h"

#include <gtest/gtest.h>

#include <vector>

namespace zandrel::test {
namespace {

// Every entry due by `clock`, as the walk finds them one after another.
std::vector<size_t> DueEntries(TDueList& dues, int64_t clock)
{
    std::vector<size_t> found;
    for (size_t at = dues.NextDue(0, clock); at < dues.Size(); at = dues.NextDue(at + 1, clock))
        found.push_back(at);
    return found;
}

TDueList Waiting(size_t size, int64_t due)
{
    TDueList dues;
    for (size_t i = 0; i < size; ++i)
        dues.Push(due);
    return dues;
}

TEST(DueListTest, ListsOfAnyLengthEndAtTheirSize)
{
    for (const size_t size : {0u, 1u, 63u, 64u, 65u, 100u, 128u, 200u}) {
        TDueList dues = Waiting(size, 50);
        EXPECT_EQ(dues.NextDue(0, 10), size) << size;
        EXPECT_EQ(dues.NextDue(0, 10), size) << size << " with the bounds made exact";
        EXPECT_EQ(DueEntries(dues, 50).size(), size) << size;
    }
}

TEST(DueListTest, FindsTheEntriesDueAfterChanges)
{
    TDueList dues = Waiting(150, 100);
    dues.NextDue(0, 10); // bounds exact: every block waits until 100
    dues.Set(3, 5);
    dues.Set(70, 10);
    dues.Set(149, 7);
    EXPECT_EQ(DueEntries(dues, 10), (std::vector<size_t>{3, 70, 149}));
    dues.Set(3, 200); // a later cycle leaves its block's bound low, never wrong
    EXPECT_EQ(DueEntries(dues, 10), (std::vector<size_t>{70, 149}));
    // Entries 71..149 move down over 70 and one more, as a walk closes two holes.
    dues.MoveDown(72, 150, 70);
    dues.Truncate(148);
    EXPECT_EQ(DueEntries(dues, 10), (std::vector<size_t>{147}));
    dues.Erase(0);
    EXPECT_EQ(DueEntries(dues, 10), (std::vector<size_t>{146}));
    std::vector<size_t> allButTheLate;
    for (size_t i = 0; i < dues.Size(); ++i)
        if (i != 2) // the entry set to 200, now at 2
            allButTheLate.push_back(i);
    EXPECT_EQ(DueEntries(dues, 150), allButTheLate);
}

} // namespace
} // namespace zandrel::test
