// Programs created from source: what they take over from the assembler and what they
// draw from the simulation.
#include "AssemblerTestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zandrel::test {
namespace {

TEST(ProgramFromSourceTest, TakesOverTheAssemblyAndDrawsSerialsThenID)
{
    TRandom random(7);
    TSimContext sim(random);
    // MinID equal to MaxID leaves the simulation only ID 5 to draw.
    sim.OptionSet.MinID = 5;
    sim.OptionSet.MaxID = 5;
    const std::vector<std::string> lines{"name Demo", "secret Key  value", "bank One", "move", "bank", ""};
    // Owner 3 and colour 0x123456 are passed in. The trailing empty line stays in Source, though
    // it assembles to nothing.
    const ProgramPtr program = CreateFromSourceLines(sim, 3, 0x123456, "demo.zrb", lines);
    EXPECT_EQ(program->Source, lines);
    EXPECT_EQ(program->Name, "Demo");
    EXPECT_EQ(program->Secret.Value("key"), "value");
    EXPECT_EQ(program->FileName, "demo.zrb");
    EXPECT_EQ(program->Color, 0x123456);
    EXPECT_EQ(program->FormatId, "not available");
    EXPECT_EQ(program->ID, 5);
    // The program takes serial 0 and its banks the next serials, 1 and 2. Only EmptyBank gets the
    // owner; the source banks keep -1.
    EXPECT_EQ(program->Serial, 0);
    EXPECT_EQ(program->EmptyBank->Owner, 3);
    ASSERT_EQ(program->Banks.size(), 2u);
    EXPECT_EQ(program->Banks[0]->Serial, 1);
    EXPECT_EQ(program->Banks[0]->Owner, -1);
    // DeclLine is the 1-based line of "bank One".
    EXPECT_EQ(program->Banks[0]->DeclLine, 3);
    // The last bank may stay empty.
    EXPECT_EQ(program->Banks[1]->Serial, 2);
    EXPECT_EQ(program->Banks[1]->Name, "[unnamed]");
    EXPECT_EQ(program->Banks[1]->Count(), 0);
}

TEST(ProgramFromSourceTest, ReadsTheFile)
{
    const std::filesystem::path file = test::ScratchFile("source.zrb");
    // CRLF line endings must be read as plain line breaks.
    std::ofstream(file, std::ios::binary) << "bank\r\nmove\r\n";
    TRandom random(1);
    TSimContext sim(random);
    const ProgramPtr program = CreateFromSource(sim, 0, 0, file.string());
    std::filesystem::remove(file);
    EXPECT_EQ(BankTexts(*program, 1), std::vector<std::string>{"Move"});

    try {
        // The file was removed above, so this load must throw a runtime_error that names the path.
        CreateFromSource(sim, 0, 0, file.string());
        FAIL() << "a missing file was read";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + file.string());
    }
}

} // namespace
} // namespace zandrel::test
