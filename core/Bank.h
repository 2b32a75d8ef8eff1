#pragma once
// A numbered list of instruction records. Banks are shared by reference between a
// program, the robots that carry them and the tasks that execute them.
#include "core/Instruction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zandrel {

// A robot holds 1..MaxBanks banks; a program declares at most MaxBanks of at most
// MaxBankInstrs instructions each.
constexpr int32_t MaxBanks = 50;
constexpr int32_t MaxBankInstrs = 1000;

class TBank {
public:
    int32_t Count() const { return static_cast<int32_t>(Instrs.size()); }
    // Keeps the records that fit; added records are zero.
    void SetCount(int32_t n) { Instrs.resize(n > 0 ? static_cast<size_t>(n) : 0); }
    // Position 1 is the first; nullptr outside 1..Count.
    const TInstruction* Instr(int32_t i) const
    {
        return (i >= 1 && i <= Count()) ? &Instrs[static_cast<size_t>(i - 1)] : nullptr;
    }
    int32_t ByteSize() const { return Count() * 8; }

    std::vector<TInstruction> Instrs;
    std::string Name = "[new]";
    int32_t Owner = -1;
    int32_t Serial = 0;
    bool Secret = false;
    int32_t DeclLine = 0;
};

using BankRef = std::shared_ptr<TBank>;

} // namespace zandrel
