#pragma once
// The programs chosen for a simulation, in order, at most MaxSelectedPrograms.
#include "management/StoreProgData.h"

#include <set>
#include <string>
#include <vector>

namespace zandrel::management {

constexpr int MaxSelectedPrograms = 50;
// "The maximum of Programs in one Simulation is 50."
std::string SelectionLimitMessage();

class TProgramSelection {
public:
    const std::vector<TStoreProgData>& Entries() const { return List; }
    int Count() const { return static_cast<int>(List.size()); }

    // False, leaving the selection as it is, when it is full.
    bool Add(TStoreProgData program);
    void Remove(const std::set<int>& indices);
    void Clear() { List.clear(); }
    // Keeps the first MaxSelectedPrograms of them.
    void Replace(std::vector<TStoreProgData> programs);
    // The entry's new index; an entry at the end it moves towards stays where it is.
    int MoveUp(int index);
    int MoveDown(int index);

private:
    int Swap(int index, int other);
    std::vector<TStoreProgData> List;
};

} // namespace zandrel::management
