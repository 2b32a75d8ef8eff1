// zandrel asm: the listing, the JSON listing and the refusals of the command line contract.
#include "../support/CommandRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using zandrel::test::RunCommand;
using zandrel::test::TCommandResult;

// Each test writes its input files into a scratch folder and runs the built zandrel executable on
// them.
class AsmCommandTest : public ::testing::Test {
protected:
    std::string WriteFile(const std::string& name, const std::string& text) const { return Dir.Write(name, text).string(); }

    TCommandResult Run(const std::string& arguments) const
    {
        return RunCommand(zandrel::test::BuiltProgram("zandrel"), arguments);
    }

    zandrel::test::TScratchDir Dir;
};

// Two banks: the second "bank" line has no name and so is listed as "[unnamed]".
const char* const Program = "name Demo\nauthor Ann\npublished Version 2\n\nbank Main\n@loop\nset #1, 5\n"
                            "jump @loop\nbank\nmove";

TEST_F(AsmCommandTest, ListsEveryBank)
{
    const TCommandResult result = Run("asm " + WriteFile("demo.zrb", Program));
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    // The jump back to @loop, one instruction earlier, is listed as offset -1 and FFFF in the hex
    // columns.
    EXPECT_EQ(result.Out, "bank 1 Main\n"
                          "   1  07 02 0001 0005 0000  Set #1, 5\n"
                          "   2  06 01 FFFF 0000 0000  Jump -1\n"
                          "bank 2 [unnamed]\n"
                          "   1  04 00 0000 0000 0000  Move\n");
    EXPECT_EQ(result.Err, "");
}

TEST_F(AsmCommandTest, ListsAsJson)
{
    const TCommandResult result = Run("asm --json " + WriteFile("demo.zrb", Program));
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const nlohmann::json json = nlohmann::json::parse(result.Out);
    EXPECT_EQ(json["name"], "Demo");
    EXPECT_EQ(json["author"], "Ann");
    // A program without a country line reports "Unknown".
    EXPECT_EQ(json["country"], "Unknown");
    // The published object takes Name and Author from the name and author lines, besides the
    // Version given.
    EXPECT_EQ(json["published"], (nlohmann::json{{"Name", "Demo"}, {"Author", "Ann"}, {"Version", "2"}}));
    ASSERT_EQ(json["banks"].size(), 2u);
    EXPECT_EQ(json["banks"][0]["name"], "Main");
    // decl_line is the source line of the bank line: 5 for "bank Main" and 9 for the second
    // "bank".
    EXPECT_EQ(json["banks"][0]["decl_line"], 5);
    EXPECT_EQ(json["banks"][0]["instrs"][1], (nlohmann::json{{"hex", "06 01 FFFF 0000 0000"}, {"text", "Jump -1"}}));
    EXPECT_EQ(json["banks"][1]["decl_line"], 9);
}

TEST_F(AsmCommandTest, WindowsTextBecomesUtf8InJson)
{
    // The single Windows-1252 byte must come out as its two-byte UTF-8 form in the JSON.
    const TCommandResult result = Run("asm --json " + WriteFile("accent.zrb", "name Caf\xE9\nbank\nmove"));
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(nlohmann::json::parse(result.Out)["name"], "Caf\xC3\xA9");
}

TEST_F(AsmCommandTest, AssemblyErrorsAreRefused)
{
    const std::string file = WriteFile("bad.zrb", "bank\nmove\n\tfoo  #1");
    // The message shows the line with the tab removed and spaces collapsed, while the JSON
    // "source" keeps the raw line.
    const std::string message = "Assembly error 12 in line 3:\nfoo #1\nUndefined instruction";
    const TCommandResult text = Run("asm " + file);
    EXPECT_EQ(text.ExitCode, 1);
    EXPECT_EQ(text.Out, "");
    EXPECT_EQ(text.Err, message + "\n");

    // The option also works after the file; the error goes to stderr and the JSON to stdout.
    const TCommandResult json = Run("asm " + file + " --json");
    EXPECT_EQ(json.ExitCode, 1);
    EXPECT_EQ(json.Err, message + "\n");
    EXPECT_EQ(nlohmann::json::parse(json.Out),
              (nlohmann::json{{"error",
                               {{"code", 12}, {"line", 3}, {"path", "3"}, {"source", "\tfoo  #1"}, {"message", message}}}}));
}

TEST_F(AsmCommandTest, OptionSetDecidesTheFeatures)
{
    const std::string file = WriteFile("tasks.zrb", "bank\ninit 1, 1");
    // Without options the multitasking instruction is accepted, and an OptionSet that disables
    // multitasking makes the same file fail.
    EXPECT_EQ(Run("asm " + file).ExitCode, 0);
    const std::string options = WriteFile("single.zco", "[Zandrel]\nEnableMultitasking=0\n");
    const TCommandResult result = Run("asm " + file + " --options " + options);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("Multitasking is disabled in this OptionSet"), std::string::npos) << result.Err;
}

TEST_F(AsmCommandTest, MissingFilesAreRefused)
{
    const std::string missing = Dir.File("missing.zrb").string();
    const TCommandResult source = Run("asm " + missing);
    EXPECT_EQ(source.ExitCode, 1);
    EXPECT_EQ(source.Err, "Cannot open file " + missing + "\n");

    const std::string program = WriteFile("demo.zrb", Program);
    const TCommandResult options = Run("asm " + program + " --options " + Dir.File("missing.zco").string());
    EXPECT_EQ(options.ExitCode, 1);
    EXPECT_NE(options.Err.find("missing.zco"), std::string::npos) << options.Err;
    EXPECT_EQ(options.Out, "");

    // A missing argument ends with exit code 2, distinct from 1 for failed input.
    EXPECT_EQ(Run("asm").ExitCode, 2);
}

} // namespace
