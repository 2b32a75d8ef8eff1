#pragma once
// Robots run instructions ahead of their cycles (see TRobot::RunAhead). Visits replayed
// later must read the option set as it stood in the cycles they belong to, though the
// owner of the simulation may have changed it since.
#include "core/OptionSet.h"

#include <utility>

namespace zandrel {

// The option values the instructions run ahead read, besides those durations come from
// (see TimingValues).
inline bool SameAheadRules(const TOptionSet& a, const TOptionSet& b)
{
    return a.Fields == b.Fields && a.ElimTrigger == b.ElimTrigger && a.EnableElim == b.EnableElim &&
           a.NutCracker == b.NutCracker && a.ColorChange == b.ColorChange;
}

// Puts the option set of the past cycles in place of the live one for its lifetime, when
// they differ in what robots read.
class TPastOptions {
public:
    TPastOptions(TOptionSet& live, TOptionSet& past, bool differ) : Live(live), Past(past), Swapped(differ)
    {
        if (Swapped)
            std::swap(Live, Past);
    }
    ~TPastOptions()
    {
        if (Swapped)
            std::swap(Live, Past);
    }
    TPastOptions(const TPastOptions&) = delete;
    TPastOptions& operator=(const TPastOptions&) = delete;

private:
    TOptionSet& Live;
    TOptionSet& Past;
    bool Swapped;
};

} // namespace zandrel
