/*
 * Tests how instruction records print as text and hex and how they are classed. Make builds a
 * record from an opcode and up to three parameters, each either a literal or a variable number
 * with an optional remote flag. InstrToText and InstrToHex render the record, IsExtendedInstr and
 * IsMultitaskInstr class it, and InstrInfoOf reads the per-code table.
 */
#include "core/InstructionSet.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// Builds a record from a code and up to three parameters; a parameter is a literal
// when its flag is set.
struct TParamWord {
    uint16_t word;
    bool literal;
};

// Parameters are numbered from 1 in the order given; a variable passes its number below the mask
// and whether the remote bit was set.
TInstruction Make(TOp op, std::initializer_list<TParamWord> params = {})
{
    TInstruction instr;
    instr.SetCode(op);
    int k = 1;
    for (const TParamWord& p : params) {
        if (p.literal)
            instr.SetLiteral(k, static_cast<int16_t>(p.word));
        else
            instr.SetVariable(k, p.word & VariableNumberMask, p.word & RemoteFlag);
        ++k;
    }
    return instr;
}

// The int is cut to 16 bits, so -1 is stored as 0xFFFF.
TParamWord Lit(int v) { return {static_cast<uint16_t>(v), true}; }
TParamWord Var(uint16_t n) { return {n, false}; }
// Sets RemoteFlag on the variable number; since 1005 prints as 83ED, the flag is 0x8000.
TParamWord Remote(uint16_t n) { return {static_cast<uint16_t>(n | RemoteFlag), false}; }

TEST(InstructionSet, TextAndHexForms)
{
    struct TCase {
        TInstruction instr;
        const char* text;
        const char* hex;
    };
    // The hex form is the code byte, then a byte of literal flags (02 when parameter 2 is literal,
    // 04 for parameter 3), then three four-digit words. Named variables print by name, 2003 prints
    // as ##3, and the remote 1005 prints as nothing after "Set #1,".
    const TCase cases[] = {
        {Make(TOp::Set, {Var(1), Lit(5)}), "Set #1, 5", "07 02 0001 0005 0000"},
        {Make(TOp::Move), "Move", "04 00 0000 0000 0000"},
        {TInstruction{}, "no instruction", "00 00 0000 0000 0000"},
        {Make(TOp::Random, {Var(2), Lit(-1), Var(2003)}), "Random #2, -1, ##3", "12 02 0002 FFFF 07D3"},
        {Make(TOp::Set, {Var(1), Remote(1005)}), "Set #1,", "07 00 0001 83ED 0000"},
        {Make(TOp::Add, {Var(var::Pub), Remote(var::Active)}), "Add #Pub, %Active", "08 00 03F2 83EC 0000"},
        {Make(TOp::Scan, {Var(var::Active)}), "Scan #Active", "0E 00 03EC 0000 0000"},
        {Make(TOp::Comp, {Var(var::Time), Remote(var::Generation)}), "Comp $Time, %Generation", "0C 00 03EF 83EE 0000"},
        {Make(TOp::FarScan, {Var(20), Var(19), Lit(32767)}), "FarScan #20, #19, 32767", "20 04 0014 0013 7FFF"},
        {Make(TOp::Turn, {Var(0)}), "Turn #0", "05 00 0000 0000 0000"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(InstrToText(c.instr), c.text);
        EXPECT_EQ(InstrToHex(c.instr), c.hex) << c.text;
    }
}

TEST(InstructionSet, UnknownCodesReadAsNoInstruction)
{
    TInstruction instr;
    // The flag byte is zero and the low byte 0xFF yields code 63, which has no entry, so it prints
    // and classes like an empty record.
    instr.Words = {0x00FF, 1, 2, 3}; // code 63, all literal flags clear
    EXPECT_EQ(instr.Code(), 63);
    EXPECT_EQ(InstrToText(instr), "no instruction");
    EXPECT_FALSE(IsExtendedInstr(instr));
    EXPECT_FALSE(IsMultitaskInstr(instr));
}

TEST(InstructionSet, ExtendedAndMultitaskClassification)
{
    struct TCase {
        TInstruction instr;
        bool extended;
        bool multitask;
    };
    // Reading Time, Pub or Age makes Set extended, and reading Tasks, local or remote, makes it
    // both extended and multitask; a literal 2000 or Fields leaves it plain.
    const TCase cases[] = {
        {Make(TOp::NComp, {Var(1), Lit(5)}), true, false},
        {Make(TOp::Set, {Var(1), Var(var::Time)}), true, false},
        {Make(TOp::Set, {Var(1), Var(var::Pub)}), true, false},
        {Make(TOp::Set, {Var(1), Lit(2000)}), false, false},
        {Make(TOp::Set, {Var(1), Var(var::Fields)}), false, false},
        {Make(TOp::Set, {Var(1), Var(var::Tasks)}), true, true},
        {Make(TOp::Set, {Var(1), Remote(var::Tasks)}), true, true},
        {Make(TOp::Set, {Var(1), Var(var::Age)}), true, false},
        {Make(TOp::Init, {Lit(1), Lit(1)}), true, true},
        {Make(TOp::Seize), true, true},
        {Make(TOp::Move), false, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(IsExtendedInstr(c.instr), c.extended) << InstrToText(c.instr);
        EXPECT_EQ(IsMultitaskInstr(c.instr), c.multitask) << InstrToText(c.instr);
    }
}

TEST(InstructionSet, TableColumns)
{
    // Code 32 is FarScan, as its hex form 20 above shows; code 11 has parameters but no mnemonic.
    EXPECT_EQ(InstrInfoOf(32).WritableMask, 3);
    EXPECT_EQ(InstrInfoOf(13).Level, 2);
    EXPECT_STREQ(InstrInfoOf(11).Mnemonic, "");
    EXPECT_EQ(InstrInfoOf(11).ParamCount, 2);
    EXPECT_TRUE(InstrInfoOf(24).Multitask);
    EXPECT_FALSE(InstrInfoOf(23).Multitask);
}

} // namespace
} // namespace zandrel
