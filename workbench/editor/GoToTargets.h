#pragma once
// The entries of the editor's "Go to ..." menu, from an assembly of the current text:
// labels by name, banks by number and alphabetically, and the define declarations.
#include "assembler/RudAssembler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel::workbench {

struct TGoToTarget {
    std::string Caption;
    int32_t Line = 0; // 1-based
    bool operator==(const TGoToTarget&) const = default;
};

struct TGoToTargets {
    std::vector<TGoToTarget> Labels;
    std::vector<TGoToTarget> BanksByNumber;
    std::vector<TGoToTarget> BanksAlphabetically;
};

// Throws what assembling the lines throws (EAssemblyErr, or a refusal of the program).
TGoToTargets GoToTargetsOf(const std::vector<std::string>& lines);
TGoToTargets GoToTargetsOf(const TRudAssembler& assembled);

// Every "define &name" declaration in text order, captioned with the name as written;
// found without assembling, so it also works while the program has errors.
std::vector<TGoToTarget> DefineTargets(const std::vector<std::string>& lines);

} // namespace zandrel::workbench
