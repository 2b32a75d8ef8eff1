#pragma once
// The option values read by the instructions robots run ahead of the cycle (see
// TRobot::RunAhead). Visits run ahead and replayed later must read them as they stood
// in the cycles the visits belong to, though the option set may have changed since.
#include "core/OptionSet.h"

#include <cstdint>

namespace zandrel {

struct TAheadRules {
    int32_t Fields = 0;
    int32_t ElimTrigger = 0;
    bool EnableElim = false;
    bool NutCracker = false;
    bool ColorChange = false;

    static TAheadRules Of(const TOptionSet& options)
    {
        return {options.Fields, options.ElimTrigger, options.EnableElim, options.NutCracker, options.ColorChange};
    }
    void ApplyTo(TOptionSet& options) const
    {
        options.Fields = Fields;
        options.ElimTrigger = ElimTrigger;
        options.EnableElim = EnableElim;
        options.NutCracker = NutCracker;
        options.ColorChange = ColorChange;
    }
    bool operator==(const TAheadRules&) const = default;
};

// Puts the rules into the option set for its lifetime, and the values it found back after.
class TAheadRulesInForce {
public:
    TAheadRulesInForce(TOptionSet& options, const TAheadRules& rules) : Options(options), Live(TAheadRules::Of(options))
    {
        rules.ApplyTo(options);
    }
    ~TAheadRulesInForce() { Live.ApplyTo(Options); }
    TAheadRulesInForce(const TAheadRulesInForce&) = delete;
    TAheadRulesInForce& operator=(const TAheadRulesInForce&) = delete;

private:
    TOptionSet& Options;
    TAheadRules Live;
};

} // namespace zandrel
