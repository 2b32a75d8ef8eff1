#pragma once
// Static properties of the instruction codes and variables, and the text and
// hexadecimal forms of an instruction record.
#include "core/Instruction.h"

#include <string>

namespace zandrel {

struct TInstrInfo {
    const char* Name;      // display name ("Set")
    const char* Mnemonic;  // what the assembler accepts, or "" for none
    uint8_t ParamCount;
    uint8_t WritableMask;  // bit k-1 set: parameter k must be writable
    bool Extended;
    bool Multitask;
    uint8_t Level;         // robot instruction set level the instruction needs
};

// Codes 33..63 read as "no instruction" without parameters or flags.
const TInstrInfo& InstrInfoOf(uint8_t code);

// False for the codes no assembler writes: 0, 1, BCopy and 33..63. They have no
// duration and no action, so a program holding one cannot be played.
bool IsAssembledCode(uint8_t code);

std::string InstrToText(const TInstruction& instr);
std::string InstrToHex(const TInstruction& instr);
bool IsExtendedInstr(const TInstruction& instr);
// True for the multitasking instructions and for any use of $Tasks, so a compiled
// program is refused on exactly the grounds its source would be.
bool IsMultitaskInstr(const TInstruction& instr);

// "$Banks", "#Active", "##3", "#7"; "" for numbers that have no local form.
std::string LocalVariableName(uint16_t number);
// "%Banks" ... for the six remote names, else "".
std::string RemoteVariableName(uint16_t number);

} // namespace zandrel
