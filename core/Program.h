#pragma once
// One competitor as loaded into a simulation: header data, banks, and the values the
// simulation assigns on loading (colour, $ID value, owner index).
#include "core/Bank.h"
#include "core/HeaderList.h"
#include "core/SimContext.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zandrel {

class TProgram {
public:
    // Steps every constructor shares: simulation, file, colour, serial and the empty
    // bank that fills the slots of new robots that receive no bank.
    TProgram(TSimContext& sim, int32_t ownerIndex, int32_t color, std::string fileName);

    TSimContext* Sim;
    std::string FileName;
    std::string Name = "Untitled";
    std::string Author = "Anonymous";
    std::string Country = "Unknown";
    std::string FormatId = "not available";
    std::string Creator = "not available";
    double CompileTime = 0;
    std::string LangVersion;
    int32_t Color;
    int32_t ID = 0;
    std::vector<std::string> Source;
    THeaderList Published;
    THeaderList Secret;
    THeaderList Internal;
    std::vector<BankRef> Banks;
    int32_t Serial;
    BankRef EmptyBank;

    int HeaderCount() const;
    std::string HeaderName(int i) const;
    std::string HeaderValue(std::string_view name) const;
    int HeaderKind(std::string_view name) const;
    bool UsesExtended() const;
    bool UsesMultitasking() const;
    // ID <- MinID + random(MaxID - MinID + 1) from the simulation's option set.
    void DrawID();
};

using ProgramPtr = std::unique_ptr<TProgram>;

// The digits of the text as a number: "3.00" -> 300, "2.22" -> 222, "3" -> 3.
// Throws std::invalid_argument when the text holds no digits.
int64_t VersionValue(std::string_view text);

} // namespace zandrel
