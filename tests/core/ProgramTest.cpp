/*
 * Tests the program record and small core helpers on a simulation context seeded with 1.
 * Constructing a program takes a bank serial from the context and builds its empty bank. Headers
 * are looked up across the Published, Secret and Internal lists, and DrawID uses the option set's
 * ID range. The file also covers bank positions, instruction equality, version parsing, program
 * colors and the random generator.
 */
#include "core/Program.h"
#include "core/ProgramColors.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    // The fixed seed makes DrawID repeat from run to run.
    TRandom Random{1};
    TSimContext Sim{Random};
};

TEST_F(ProgramTest, ConstructionTakesSerialAndMakesTheEmptyBank)
{
    // One serial is taken before construction; the program and its empty bank then both carry
    // serial 1, and the owner comes from the second argument.
    Sim.NextBankSerial();
    const TProgram program(Sim, 3, 77, "a.zrb");
    EXPECT_EQ(program.Serial, 1);
    EXPECT_EQ(program.EmptyBank->Owner, 3);
    EXPECT_EQ(program.EmptyBank->Serial, 1);
    EXPECT_EQ(program.EmptyBank->Count(), 0);
    EXPECT_EQ(program.Name, "Untitled");
    EXPECT_EQ(program.FormatId, "not available");
}

TEST_F(ProgramTest, HeaderLookups)
{
    TProgram program(Sim, 0, 0, "a.zrb");
    program.Published.Set("Name", "Bob");
    program.Published.Set("Version", "1.0");
    program.Secret.Set("Plan", "win");
    program.Internal.Set("version", "2.0");
    EXPECT_EQ(program.HeaderCount(), 4);
    // Header positions run through Published, then Secret, then Internal; position 4 is past the
    // end and gives an empty name.
    EXPECT_EQ(program.HeaderName(0), "Name");
    EXPECT_EQ(program.HeaderName(2), "Plan");
    EXPECT_EQ(program.HeaderName(3), "version");
    EXPECT_EQ(program.HeaderName(4), "");
    // Both Published and Internal hold a version, and the Internal value wins. HeaderKind reports
    // 3 for Internal, 2 for Secret, 1 for Published and 0 for none.
    EXPECT_EQ(program.HeaderValue("VERSION"), "2.0");
    EXPECT_EQ(program.HeaderKind("Version"), 3);
    EXPECT_EQ(program.HeaderKind("plan"), 2);
    EXPECT_EQ(program.HeaderKind("name"), 1);
    EXPECT_EQ(program.HeaderKind("nothing"), 0);
    // Setting an empty value removes the line.
    program.Published.Set("version", "");
    EXPECT_EQ(program.Published.Count(), 1);
}

TEST_F(ProgramTest, IdIsDrawnWithinTheOptionSetBounds)
{
    TProgram program(Sim, 0, 0, "a.zrb");
    Sim.OptionSet.MinID = Sim.OptionSet.MaxID = 777;
    program.DrawID();
    EXPECT_EQ(program.ID, 777);
    Sim.OptionSet.MinID = 10;
    Sim.OptionSet.MaxID = 12;
    for (int i = 0; i < 50; ++i) {
        program.DrawID();
        EXPECT_GE(program.ID, 10);
        EXPECT_LE(program.ID, 12);
    }
}

TEST_F(ProgramTest, UsesExtendedScansEveryBank)
{
    TProgram program(Sim, 0, 0, "a.zrb");
    auto bank = std::make_shared<TBank>();
    // The Sleep at position 1 of the second bank is enough, even though the first bank is empty.
    bank->SetCount(2);
    bank->Instrs[1].SetCode(TOp::Sleep);
    program.Banks = {std::make_shared<TBank>(), bank};
    EXPECT_TRUE(program.UsesExtended());
    EXPECT_FALSE(program.UsesMultitasking());
}

TEST(Bank, Positions)
{
    TBank bank;
    // Positions run from 1 to Count, so 0 and Count+1 give null. Each instruction takes 8 bytes,
    // so three take 24.
    EXPECT_EQ(bank.Instr(1), nullptr);
    bank.SetCount(3);
    EXPECT_EQ(bank.Instr(0), nullptr);
    EXPECT_NE(bank.Instr(3), nullptr);
    EXPECT_EQ(bank.Instr(4), nullptr);
    EXPECT_EQ(bank.ByteSize(), 24);
    bank.SetCount(0);
    EXPECT_EQ(bank.ByteSize(), 0);
}

TEST(Instruction, SameInstrComparesAllWords)
{
    TInstruction a;
    TInstruction b;
    b.Words[3] = 1;
    EXPECT_FALSE(SameInstr(a, b));
    b.Words[3] = 0;
    EXPECT_TRUE(SameInstr(a, b));
}

TEST(VersionValue, KeepsDigitsOnly)
{
    // Only digits are kept, so "3.00" gives 300, and text with no digit throws.
    EXPECT_EQ(VersionValue("3.00"), 300);
    EXPECT_EQ(VersionValue("2.22"), 222);
    EXPECT_EQ(VersionValue("3"), 3);
    EXPECT_THROW(VersionValue("abc"), std::invalid_argument);
    EXPECT_THROW(VersionValue(""), std::invalid_argument);
}

TEST(ProgramColors, PaletteAndReplaceableLookup)
{
    EXPECT_EQ(ProgramColor(0), RGB(255, 156, 0));
    EXPECT_EQ(ProgramColor(15), RGB(255, 255, 255));
    // A lookup replaces the palette, and an empty function brings the palette back.
    SetProgramColorLookup([](int i) { return i * 10; });
    EXPECT_EQ(ProgramColor(3), 30);
    SetProgramColorLookup({});
    EXPECT_EQ(ProgramColor(1), RGB(138, 138, 255));
}

TEST(Random, GeneratorSequence)
{
    TRandom random(0);
    EXPECT_EQ(random.Next(100), 0u); // seed 1: (1 * 100) >> 32
    EXPECT_EQ(random.Seed, 1u);
    random.Seed = 0xFFFFFFFFu;
    // Next first steps the seed to seed*134775813+1 in 32 bits, then scales it. 0xFFFFFFFF wraps
    // to 4160191484, and (4160191484*16)>>32 is 15.
    const uint32_t expected = static_cast<uint32_t>((uint64_t{0xFFFFFFFFu * 134775813u + 1u} * 16) >> 32);
    EXPECT_EQ(random.Next(16), expected);
    // Draw with a range of 0 returns 0.
    EXPECT_EQ(TRandom(5).Draw(0), 0);
}

} // namespace
} // namespace zandrel
