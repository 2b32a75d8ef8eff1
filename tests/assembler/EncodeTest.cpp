// Instruction lines and the records they encode to.
#include "AssemblerTestSupport.h"
#include "core/InstructionSet.h"

#include <gtest/gtest.h>

namespace zandrel::test {
namespace {

// One line placed after "bank", with the record text InstrToHex must give for it.
struct TEncodeCase {
    const char* Line;
    const char* Hex;
};

class EncodeTest : public ::testing::TestWithParam<TEncodeCase> {};

TEST_P(EncodeTest, EncodesToTheRecord)
{
    const TAssemblyOutcome outcome = AssembleText(std::string("bank\n") + GetParam().Line);
    ASSERT_FALSE(outcome.Error) << outcome.Error->what();
    // Count() == 1 checks that the line became exactly one instruction before Instrs[0] is read.
    ASSERT_EQ(outcome.Program->Banks.at(0)->Count(), 1);
    EXPECT_EQ(InstrToHex(outcome.Program->Banks[0]->Instrs[0]), GetParam().Hex);
}

// Numbers keep only their low 16 bits: 70000 is 0x11170 and encodes as 1170, -32768 as 8000 and
// -2147483648 as 0000. The % form of a name encodes as the $ form with the top bit set, e.g. 83E9
// against 03E9. A comma before the first operand is accepted.
INSTANTIATE_TEST_SUITE_P(Operands, EncodeTest, ::testing::Values(
    TEncodeCase{"set #1, 5", "07 02 0001 0005 0000"},
    TEncodeCase{"SET #1,5", "07 02 0001 0005 0000"},
    TEncodeCase{"set #1 , 5", "07 02 0001 0005 0000"},
    TEncodeCase{"\tset\t#1,\t\t5   ; comment", "07 02 0001 0005 0000"},
    TEncodeCase{"set ,#1, 5", "07 02 0001 0005 0000"},
    TEncodeCase{"die", "02 00 0000 0000 0000"},
    TEncodeCase{"move", "04 00 0000 0000 0000"},
    TEncodeCase{"turn -1", "05 01 FFFF 0000 0000"},
    TEncodeCase{"set #1, +7", "07 02 0001 0007 0000"},
    TEncodeCase{"set #1, -32768", "07 02 0001 8000 0000"},
    TEncodeCase{"set #1, 65535", "07 02 0001 FFFF 0000"},
    TEncodeCase{"set #1, 70000", "07 02 0001 1170 0000"},
    TEncodeCase{"set #1, -2147483648", "07 02 0001 0000 0000"},
    TEncodeCase{"set #20, 0", "07 02 0014 0000 0000"},
    TEncodeCase{"set %active, $banks", "07 00 83EC 03E9 0000"},
    TEncodeCase{"set #Active, #PUB", "07 00 03EC 03F2 0000"},
    TEncodeCase{"set ##3, $fields", "07 00 07D3 03ED 0000"},
    TEncodeCase{"comp %banks, %mobile", "0C 00 83E9 83EA 0000"},
    TEncodeCase{"comp %instrset, %age", "0C 00 83EB 83FE 0000"},
    TEncodeCase{"comp $tasks, $age", "0C 00 03F5 03FE 0000"},
    TEncodeCase{"comp $maxmybots, $maxgeneration", "0C 00 03FD 03FC 0000"},
    TEncodeCase{"farscan #1, #2, 3", "20 04 0001 0002 0003"},
    TEncodeCase{"create 1, 2, 3", "0D 07 0001 0002 0003"},
    TEncodeCase{"scan #20", "0E 00 0014 0000 0000"},
    TEncodeCase{"init 2, 1", "18 03 0002 0001 0000"},
    TEncodeCase{"random #1, -1, ##3", "12 02 0001 FFFF 07D3"},
    TEncodeCase{"min 5, 3", "13 03 0005 0003 0000"}));

TEST(EncodeTest, EveryMnemonicHasItsCode)
{
    // Each code below KnownCodeCount that has a mnemonic is assembled with its own operand count,
    // e.g. "farscan #1, #2, #3". Both feature switches are on, so neither refuses any code.
    for (uint8_t code = 0; code < KnownCodeCount; ++code) {
        const TInstrInfo& info = InstrInfoOf(code);
        // Codes with an empty mnemonic have nothing to assemble and are skipped.
        if (*info.Mnemonic == '\0')
            continue;
        std::string line = info.Mnemonic;
        for (int k = 1; k <= info.ParamCount; ++k)
            line += (k == 1 ? " #" : ", #") + std::to_string(k);
        const TAssemblyOutcome outcome = AssembleText("bank\n" + line);
        ASSERT_FALSE(outcome.Error) << line << ": " << outcome.Error->what();
        EXPECT_EQ(outcome.Program->Banks[0]->Instrs[0].Code(), code) << line;
    }
}

} // namespace
} // namespace zandrel::test
