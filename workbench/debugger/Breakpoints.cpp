/*
 * Keeps the breakpoints in a vector searched linearly by key. A key's line part is key % 65536,
 * 0-based, and BreakpointBank gives its 0-based bank. Toggle, Remove and DropBank edit the list.
 * Pass checks a breakpoint's condition and advances its counter each time its line is fetched.
 */
#include "workbench/debugger/Breakpoints.h"

#include <algorithm>
#include <utility>

namespace zandrel::workbench {

bool TBreakCondition::Holds(const std::array<int32_t, 20>& vars) const
{
    // A variable number outside 1..20 never blocks the stop.
    if (Variable < 1 || Variable > 20)
        return true;
    const int32_t v = vars[static_cast<size_t>(Variable - 1)];
    switch (Compare) {
    case TCompare::Equal: return v == Value;
    case TCompare::NotEqual: return v != Value;
    case TCompare::GreaterEqual: return v >= Value;
    case TCompare::LessEqual: return v <= Value;
    case TCompare::Less: return v < Value;
    case TCompare::Greater: return v > Value;
    }
    // Reached only for a Compare value outside the six listed.
    return true;
}

const TBreakpoint* TBreakpoints::Find(int32_t key) const
{
    const auto found = std::find_if(Items.begin(), Items.end(), [key](const TBreakpoint& b) { return b.Key == key; });
    return found == Items.end() ? nullptr : &*found;
}

TBreakpoint* TBreakpoints::Find(int32_t key)
{
    // The non-const overload reuses the const search and removes const from the result.
    return const_cast<TBreakpoint*>(std::as_const(*this).Find(key));
}

bool TBreakpoints::Toggle(int32_t key)
{
    if (Has(key)) {
        Remove(key);
        return false;
    }
    // A new breakpoint stops on its first pass and has no condition.
    Items.emplace_back(key);
    return true;
}

void TBreakpoints::Remove(int32_t key)
{
    std::erase_if(Items, [key](const TBreakpoint& b) { return b.Key == key; });
}

void TBreakpoints::DropBank(int32_t bankIndex)
{
    std::erase_if(Items, [bankIndex](const TBreakpoint& b) { return BreakpointBank(b.Key) == bankIndex; });
}

bool TBreakpoints::Pass(int32_t key, const std::array<int32_t, 20>& vars)
{
    TBreakpoint* breakpoint = Find(key);
    // No breakpoint on the line, or a false condition: the pass is not counted.
    if (!breakpoint || (breakpoint->Condition && !breakpoint->Condition->Holds(vars)))
        return false;
    // A PassCount of 0 or less counts as 1. With PassCount 3, passes one and two return false and
    // the third returns true.
    if (++breakpoint->Passes < std::max(breakpoint->PassCount, 1))
        return false;
    breakpoint->Passes = 0;
    return true;
}

std::string BreakpointCaption(int32_t key)
{
    return "Breakpoint at [" + std::to_string(BreakpointBank(key) + 1) + ":" + std::to_string(key % 65536 + 1) + "]";
}

std::string BreakpointStopText(int32_t key)
{
    return "Breakpoint at bank " + std::to_string(BreakpointBank(key) + 1) + ", line " + std::to_string(key % 65536 + 1);
}

} // namespace zandrel::workbench
