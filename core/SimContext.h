#pragma once
// What program creation needs of the simulation it loads into: the option set whose
// switches the assembler checks, the bank serial counter and the random generator
// that draws program IDs. The simulation extends it.
#include "core/OptionSet.h"
#include "core/Random.h"

#include <cstdint>

namespace zandrel {

class TSimContext {
public:
    explicit TSimContext(TRandom& random) : Rng(&random) {}

    int32_t NextBankSerial() { return ++BankSerial; }
    TRandom& Random() { return *Rng; }
    void UseRandom(TRandom& random) { Rng = &random; }

    TOptionSet OptionSet;
    int32_t BankSerial = -1;
    bool SkipLoadChecks = false;

protected:
    TRandom* Rng;
};

} // namespace zandrel
