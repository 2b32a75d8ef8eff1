#pragma once
// A debugger's breakpoints: lines of the followed robot's banks where the simulation
// stops before the line is carried out. A breakpoint counts a pass each time a task
// of the robot fetches its line while its condition holds; on the pass that reaches
// its pass count it stops the simulation and starts counting again.
#include "workbench/debugger/DebugTexts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zandrel::workbench {

// The comparisons in the order the breakpoint dialog lists them.
enum class TCompare { Equal, NotEqual, GreaterEqual, LessEqual, Less, Greater };
constexpr std::array<const char*, 6> CompareTexts{"==", "!=", ">=", "<=", " <", " >"};

struct TBreakCondition {
    int Variable = 1; // 1..20
    TCompare Compare = TCompare::Equal;
    int32_t Value = 0;

    bool Holds(const std::array<int32_t, 20>& vars) const;
};

struct TBreakpoint {
    explicit TBreakpoint(int32_t key = 0, int32_t passCount = 1) : Key(key), PassCount(passCount) {}

    int32_t Key = 0;
    int32_t PassCount = 1;
    int32_t Passes = 0;
    std::optional<TBreakCondition> Condition;
};

class TBreakpoints {
public:
    bool Has(int32_t key) const { return Find(key) != nullptr; }
    const TBreakpoint* Find(int32_t key) const;
    TBreakpoint* Find(int32_t key);
    // Sets a breakpoint on the line, or removes the one there; true when one is set now.
    bool Toggle(int32_t key);
    void Remove(int32_t key);
    // Every breakpoint of the bank (0-based index) goes: its code changed.
    void DropBank(int32_t bankIndex);
    bool Empty() const { return Items.empty(); }
    const std::vector<TBreakpoint>& All() const { return Items; }

    // A task has fetched the line `key` with the robot's variables `vars`: true when
    // this pass stops the simulation.
    bool Pass(int32_t key, const std::array<int32_t, 20>& vars);

private:
    std::vector<TBreakpoint> Items;
};

// "Breakpoint at [b:i]" with 1-based bank and line numbers.
std::string BreakpointCaption(int32_t key);
// "Breakpoint at bank 2, line 5": where a run stopped, for the status line.
std::string BreakpointStopText(int32_t key);

} // namespace zandrel::workbench
