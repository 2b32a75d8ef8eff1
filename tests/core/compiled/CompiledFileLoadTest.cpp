// Loading compiled files into a simulation: the refusals and SkipLoadChecks.
#include "core/CompiledFile.h"
#include "core/Errors.h"
#include "engine/RoboSim.h"
#include "tests/support/TestFiles.h"
#include "tests/core/compiled/TestRecords.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

using test::TScratchDir;
using test::Make;

// Sim has its own random source seeded with 3, and each test loads into it. Dir holds the files
// the tests write.
class CompiledFileLoadTest : public ::testing::Test {
protected:
    TRandom Random{3};
    TRoboSim Sim{Random};
    TScratchDir Dir;

    // Writes a compiled file of a program named "Refused" with one bank.
    std::string Write(const std::vector<TInstruction>& bank, const std::string& optionSetReq = "")
    {
        // The program is built in a separate context and random source, so writing it leaves Sim
        // untouched. Every call overwrites the same refused.ZBI.
        TRandom random(1);
        TSimContext context(random);
        TProgram program(context, 0, 0, "Refused.zrb");
        program.Name = "Refused";
        // OptionSetReq defaults to empty. The tail check in WriteVersion shows that no header line
        // is stored in that case.
        program.Published.Set("OptionSetReq", optionSetReq);
        program.Banks.push_back(std::make_shared<TBank>());
        program.Banks[0]->Instrs = bank;
        const std::string fileName = Dir.File("refused.ZBI").string();
        SaveCompiled(program, fileName);
        return fileName;
    }

    // The same file claiming a later language version.
    std::string WriteVersion(const std::string& version)
    {
        // This is a one-instruction file. It ends with the version string "3" (tag 6, length 1)
        // followed by a header count of 0 (tag 2, value 0); the EXPECT_EQ checks this before the
        // cut.
        std::string bytes = test::ReadWholeFile(Write({Make(TOp::Move)}));
        const std::string tail = std::string("\x06\x01") + "3" + std::string("\x02\x00", 2);
        EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
        // Removes that tail and puts the given version, with a one-byte length, in its place,
        // followed by the same zero count. The version must therefore stay under 256 characters.
        bytes.resize(bytes.size() - tail.size());
        bytes += std::string("\x06") + static_cast<char>(version.size()) + version + std::string("\x02\x00", 2);
        return Dir.Write("future.zbi", bytes).string();
    }

    // Loads the file and expects a Refusal, after which Sim must hold no programs and no robots.
    // Any other exception passes through and fails the test, and a successful load returns "not
    // refused".
    template <class Refusal>
    std::string RefusalMessage(const std::string& fileName)
    {
        try {
            Sim.LoadProgram(fileName);
        } catch (const Refusal& e) {
            EXPECT_EQ(Sim.ProgramCount(), 0);
            EXPECT_EQ(Sim.RobotCount(), 0);
            return e.what();
        }
        return "not refused";
    }

    // With SkipLoadChecks set, the same file loads as one program with one robot. The flag stays
    // set for the rest of the test.
    void ExpectLoadedWithoutChecks(const std::string& fileName)
    {
        Sim.SkipLoadChecks = true;
        Sim.LoadProgram(fileName);
        ASSERT_EQ(Sim.ProgramCount(), 1);
        EXPECT_EQ(Sim.RobotCount(), 1);
    }
};

TEST_F(CompiledFileLoadTest, LaterLanguageVersionIsRefused)
{
    // "3.01" reads as 301, which is above 300.
    const std::string fileName = WriteVersion("3.01");
    EXPECT_EQ(RefusalMessage<ENeedHigherVersion>(fileName), "Zandrel version 3.01 or higher needed to execute " + fileName);
    // When loaded anyway, the program keeps the version string exactly as written.
    ExpectLoadedWithoutChecks(fileName);
    EXPECT_EQ(Sim.Program(0).LangVersion, "3.01");
}

TEST_F(CompiledFileLoadTest, VersionsUpTo300Load)
{
    // Only the digits count: "2.99" is 299 and "3.00" is 300.
    for (const char* version : {"2.99", "3.00", "300"}) {
        Sim.LoadProgram(WriteVersion(version));
        EXPECT_EQ(Sim.Program(Sim.ProgramCount() - 1).LangVersion, version);
    }
}

TEST_F(CompiledFileLoadTest, FeaturesTheOptionSetDisablesAreRefused)
{
    // Init is both extended and multitasking; the extended check comes first.
    struct TCase {
        bool EnableZL3instr;
        bool EnableMultitasking;
        const char* Reason;
    };
    const TCase cases[] = {
        {false, false, "Program uses extended instructions, but extended instructions are disabled in this OptionSet"},
        {false, true, "Program uses extended instructions, but extended instructions are disabled in this OptionSet"},
        {true, false, "Program uses multitasking, but multitasking is disabled in this OptionSet"},
    };
    // The bank is Move followed by Init with arguments 2 and 1, and the same file is tried under
    // each pair of option flags.
    const std::string fileName = Write({Make(TOp::Move), Make(TOp::Init, {2, 1})});
    for (const TCase& c : cases) {
        Sim.OptionSet.EnableZL3instr = c.EnableZL3instr;
        Sim.OptionSet.EnableMultitasking = c.EnableMultitasking;
        EXPECT_EQ(RefusalMessage<EBinaryRefused>(fileName),
                  std::string("The program \"Refused\" was not loaded for the following reason: ") + c.Reason);
    }
    // Loads with the flags of the last case still set.
    ExpectLoadedWithoutChecks(fileName);
}

TEST_F(CompiledFileLoadTest, RequiredOptionSetIsChecked)
{
    // The simulation's option set title differs from the one the file requires.
    Sim.OptionSet.OptSetTitle = "Classic";
    const std::string fileName = Write({Make(TOp::Move)}, "Tournament Arena");
    EXPECT_EQ(RefusalMessage<ENeedOptSet>(fileName),
              "The program \"Refused\" was not loaded because it requires a different OptionSet: \"Tournament "
              "Arena\". Using the header field OptionSetReq, the author of this program has specified that the "
              "program cannot be loaded with a different OptionSet.");
    ExpectLoadedWithoutChecks(fileName);
}

TEST_F(CompiledFileLoadTest, LoadedBanksBelongToTheProgramAndStaySecret)
{
    Sim.LoadProgram(Write({Make(TOp::Move)}));
    // The second program requires "Enter title here" and loads because Sim's unchanged option set
    // carries that title. Its banks get Owner 1, its index among the loaded programs, and are
    // marked secret.
    Sim.LoadProgram(Write({Make(TOp::Turn, {1})}, "Enter title here"));
    const TProgram& second = Sim.Program(1);
    EXPECT_EQ(second.Banks[0]->Owner, 1);
    EXPECT_TRUE(second.Banks[0]->Secret);
    EXPECT_EQ(second.FormatId, "archaeopteryx");
}

// No assembler writes these codes; a file holding one is damaged and would abort
// every cycle once played, so loading refuses it whatever checks are skipped.
TEST_F(CompiledFileLoadTest, UnknownCodesAreRefusedAtLoadingNamingBankAndPosition)
{
    // Each code sits second in the only bank, so the message names bank 1, position 2.
    for (const uint16_t code : {0, 1, 11, 33, 63}) {
        TInstruction unknown;
        unknown.Words = {code, 0, 0, 0};
        const std::string fileName = Write({Make(TOp::Move), unknown, Make(TOp::Die)});
        EXPECT_EQ(RefusalMessage<std::runtime_error>(fileName),
                  "Invalid property value: bank 1, position 2 holds the unknown instruction code " +
                      std::to_string(code));
    }
    // The corpus file is refused even with checks skipped, and only the start of its message is
    // compared.
    Sim.SkipLoadChecks = true;
    EXPECT_EQ(RefusalMessage<std::runtime_error>(std::string(ZANDREL_COMPILED_CORPUS) + "/unknown-codes.zbi")
                  .rfind("Invalid property value: bank ", 0),
              0u);
    // A file holding FarScan with three arguments still loads, so the refusal is limited to
    // unknown codes.
    Sim.LoadProgram(Write({Make(TOp::Move), Make(TOp::FarScan, {1, 2, 3}), Make(TOp::Die)}));
    EXPECT_EQ(Sim.ProgramCount(), 1);
}

} // namespace
} // namespace zandrel
