#pragma once
// The assembler: turns the source lines of one program into banks of instruction
// records, with the program's name, author, country and information lists. Three
// passes: collecting (headers, banks, labels, defines, instruction texts), replacing
// label references, encoding. The first failed check raises EAssemblyErr.
#include "core/Bank.h"
#include "core/HeaderList.h"
#include "core/SimContext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

// A label declaration, or (named "REF") an instruction that refers to a label.
struct TAssLab {
    std::string Name; // lower case
    int32_t Bank = 0; // 1-based
    int32_t Pos = 0;  // 1-based instruction number; for a declaration the next one
    int32_t Line = 0; // main-text line, also inside a define expansion
};

class TRudAssembler {
public:
    // The simulation's option set decides which features may be used; it hands out
    // the serial number of every bank.
    explicit TRudAssembler(TSimContext& sim) : Sim(&sim) {}

    // Replaces the banks and labels of an earlier call. The header values are kept:
    // an assembler assembles one program.
    void Assemble(std::vector<std::string> source);

    TSimContext* Sim;
    std::vector<std::string> Source;
    std::vector<BankRef> Banks;
    THeaderList Published;
    THeaderList Secret;
    THeaderList Internal;
    std::string Name = "Untitled";
    std::string Author = "Anonymous";
    std::string Country = "Unknown";
    std::vector<TAssLab> Labels;
};

} // namespace zandrel
