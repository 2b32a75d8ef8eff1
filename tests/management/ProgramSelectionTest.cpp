/*
 * Tests for TProgramSelection, the ordered list of programs chosen for one simulation, capped at
 * 50 entries. Add refuses entries past the cap, and Replace keeps only the first 50. MoveUp and
 * MoveDown return the moved entry's new index, and Remove takes a set of indices.
 */
#include "management/ProgramSelection.h"

#include <gtest/gtest.h>

namespace zandrel::management {
namespace {

// Entry i has display name "Pi" and path "pi.zrb", so entries can be compared by value.
TStoreProgData Program(int i)
{
    return {"P" + std::to_string(i), "p" + std::to_string(i) + ".zrb"};
}

std::string Names(const TProgramSelection& selection)
{
    std::string names;
    for (const TStoreProgData& entry : selection.Entries())
        names += entry.DisplayName + " ";
    return names;
}

TEST(ProgramSelection, RefusesTheFiftyFirstProgram)
{
    TProgramSelection selection;
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(selection.Add(Program(i)));
    // A refused Add returns false and leaves the first 50 entries untouched.
    EXPECT_FALSE(selection.Add(Program(50)));
    EXPECT_EQ(selection.Count(), 50);
    EXPECT_EQ(selection.Entries().back(), Program(49));
    EXPECT_EQ(SelectionLimitMessage(), "The maximum of Programs in one Simulation is 50.");

    std::vector<TStoreProgData> many;
    for (int i = 0; i < 60; ++i)
        many.push_back(Program(i));
    // Sixty entries are cut to the first fifty, P0 to P49.
    selection.Replace(many);
    EXPECT_EQ(selection.Count(), 50);
    EXPECT_EQ(selection.Entries().front(), Program(0));
}

TEST(ProgramSelection, MovesRemovesAndClears)
{
    TProgramSelection selection;
    for (int i = 0; i < 4; ++i)
        selection.Add(Program(i));
    // Moving P2 up from index 2 gives P0 P2 P1 P3 and returns 1. Moves past either end leave the
    // entry where it is and return its index.
    EXPECT_EQ(selection.MoveUp(2), 1);
    EXPECT_EQ(Names(selection), "P0 P2 P1 P3 ");
    EXPECT_EQ(selection.MoveUp(0), 0);
    EXPECT_EQ(selection.MoveDown(3), 3);
    EXPECT_EQ(selection.MoveDown(0), 1);
    EXPECT_EQ(Names(selection), "P2 P0 P1 P3 ");
    // Index 7 is out of range and ignored. P2 at 0 and P3 at 3 go, which leaves P0 P1.
    selection.Remove({0, 3, 7});
    EXPECT_EQ(Names(selection), "P0 P1 ");
    selection.Clear();
    EXPECT_EQ(selection.Count(), 0);
}

} // namespace
} // namespace zandrel::management
