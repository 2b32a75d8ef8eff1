/*
 * Keeps the ordered list of programs chosen for a simulation, capped at MaxSelectedPrograms by
 * both Add and Replace.
 */
#include "management/ProgramSelection.h"

#include <utility>

namespace zandrel::management {

std::string SelectionLimitMessage()
{
    return "The maximum of Programs in one Simulation is " + std::to_string(MaxSelectedPrograms) + ".";
}

bool TProgramSelection::Add(TStoreProgData program)
{
    if (Count() >= MaxSelectedPrograms)
        return false;
    List.push_back(std::move(program));
    return true;
}

void TProgramSelection::Remove(const std::set<int>& indices)
{
    // Erasing from the highest index down keeps the lower indices valid: {1, 3} erases 3, then 1.
    // Out-of-range indices are ignored.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        if (*it >= 0 && *it < Count())
            List.erase(List.begin() + *it);
}

void TProgramSelection::Replace(std::vector<TStoreProgData> programs)
{
    if (programs.size() > static_cast<size_t>(MaxSelectedPrograms))
        programs.resize(MaxSelectedPrograms);
    List = std::move(programs);
}

int TProgramSelection::MoveUp(int index)
{
    return Swap(index, index - 1);
}

int TProgramSelection::MoveDown(int index)
{
    return Swap(index, index + 1);
}

int TProgramSelection::Swap(int index, int other)
{
    // When either index is out of range nothing moves and the old index is returned, so MoveUp at
    // 0 returns 0.
    if (index < 0 || index >= Count() || other < 0 || other >= Count())
        return index;
    std::swap(List[static_cast<size_t>(index)], List[static_cast<size_t>(other)]);
    // The caller gets the item's new position.
    return other;
}

} // namespace zandrel::management
