#pragma once
// Instruction records and byte strings written out by hand in the tests.
#include "core/Instruction.h"

#include <initializer_list>
#include <string>

namespace zandrel::test {

// An instruction whose parameters are the given literals.
inline TInstruction Make(TOp op, std::initializer_list<int> literals = {})
{
    TInstruction instr;
    instr.SetCode(op);
    int k = 1;
    for (const int value : literals)
        instr.SetLiteral(k++, static_cast<int16_t>(value));
    return instr;
}

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

} // namespace zandrel::test
