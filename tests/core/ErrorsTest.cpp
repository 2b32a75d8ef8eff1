/*
 * Checks the error types on their own, with no assembly. It covers assembly errors built from a
 * code, line, path and source text, and the assembler and runtime message tables looked up by
 * number. It also covers fatal errors raised through Fatal with their named codes, and the two
 * exceptions that refuse to load a program. Each test builds the exception directly and compares
 * what() and the stored fields with literal text.
 */
#include "core/Errors.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(Errors, AssemblyErrorMessages)
{
    struct TCase {
        int code;
        int line;
        const char* path;
        const char* source;
        const char* message;
    };
    // The message quotes the source with its whitespace collapsed, adds the path only when it is
    // more than the line number, and ends with AssemblerMessage of the code. A blank source leaves
    // an empty quoted line.
    const TCase cases[] = {
        {12, 7, "7", "  foo  #1", "Assembly error 12 in line 7:\nfoo #1\nUndefined instruction"},
        {5, 3, "", "jump @x", "Assembly error 5 in line 3\n(recursive path: ):\njump @x\nUndefined label"},
        {13, 14, "14, 7, 31", "\tset\t#1", "Assembly error 13 in line 14\n(recursive path: 14, 7, 31):\nset #1\nParameter expected"},
        {8, 2, "2", " \t \t ", "Assembly error 8 in line 2:\n\nGeneral syntax error"},
    };
    for (const TCase& c : cases) {
        const EAssemblyErr error(c.code, c.line, c.path, c.source);
        EXPECT_EQ(std::string(error.what()), c.message);
        EXPECT_EQ(error.ErrorCode, c.code);
        // SourceText keeps the raw text; only what() shows it cleaned.
        EXPECT_EQ(error.SourceText, c.source);
        EXPECT_EQ(error.ErrorText, AssemblerMessage(c.code));
    }
}

TEST(Errors, MessageTables)
{
    EXPECT_EQ(AssemblerMessage(1), "Bank identifier expected");
    EXPECT_EQ(AssemblerMessage(25), "Internal error in Zandrel assember. Please report to the authors.");
    EXPECT_EQ(AssemblerMessage(36), "Define must be declared above first reference");
    // Assembler codes 0 and 37 have no text; neither do runtime codes 22 and -1.
    EXPECT_EQ(AssemblerMessage(0), "");
    EXPECT_EQ(AssemblerMessage(37), "");
    EXPECT_EQ(RuntimeMessage(0), "no error");
    EXPECT_EQ(RuntimeMessage(19), "Dawdle Error (instruction duration exceeds limit)");
    EXPECT_EQ(RuntimeMessage(21), "Invalid parameter");
    EXPECT_EQ(RuntimeMessage(22), "");
    EXPECT_EQ(RuntimeMessage(-1), "");
}

TEST(Errors, FatalErrorMessages)
{
    EXPECT_STREQ(EFatalErr(17).what(), "FatalErr 17: Division by zero");
    // The fatal message is "FatalErr N: " followed by the runtime text, which is empty for a code
    // that has none.
    EXPECT_STREQ(EFatalErr(3).what(), "FatalErr 3: ");
    EXPECT_EQ(EFatalErr(16).Code, 16);
}

// The names stand for the numbers players and reports know, each with its message.
TEST(Errors, FatalCodesKeepTheirNumbersAndMessages)
{
    struct TCase {
        TFatalCode code;
        int32_t number;
        const char* message;
    };
    // The numbers are not contiguous: 5, 6, then 9, 11 to 14 and 16 to 21.
    const TCase cases[] = {
        {TFatalCode::InstructionSet1Required, 5, "Instruction set 1 required"},
        {TFatalCode::InstructionSet2Required, 6, "Instruction set 2 required"},
        {TFatalCode::RobotNotMobile, 9, "Robot not mobile"},
        {TFatalCode::InvalidNumberOfBanks, 11, "Invalid number of banks"},
        {TFatalCode::SourceBankDoesNotExist, 12, "Source bank does not exist"},
        {TFatalCode::InvalidInstructionSet, 13, "Invalid instruction set given"},
        {TFatalCode::ZeroOrOneExpected, 14, "0 or 1 expected"},
        {TFatalCode::Unemployment, 16, "Unemployment error (no tasks left)"},
        {TFatalCode::DivisionByZero, 17, "Division by zero"},
        {TFatalCode::InvalidDestinationBank, 18, "Invalid destination bank"},
        {TFatalCode::DawdleError, 19, "Dawdle Error (instruction duration exceeds limit)"},
        {TFatalCode::MaximumLifetimeExceeded, 20, "Maximum lifetime exceeded"},
        {TFatalCode::InvalidParameter, 21, "Invalid parameter"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(CodeNumber(c.code), c.number);
        EXPECT_EQ(RuntimeMessage(c.number), c.message);
        // Fatal throws an EFatalErr whose Code is the number of the named code.
        try {
            Fatal(c.code);
        } catch (const EFatalErr& error) {
            EXPECT_EQ(error.Code, c.number);
        }
    }
}

TEST(Errors, LoadRefusals)
{
    // The arguments are the required OptionSet, then the program name.
    const ENeedOptSet optSet("Arena", "Bob");
    EXPECT_EQ(std::string(optSet.what()),
              "The program \"Bob\" was not loaded because it requires a different OptionSet: \"Arena\". Using the "
              "header field OptionSetReq, the author of this program has specified that the program cannot be "
              "loaded with a different OptionSet.");
    EXPECT_EQ(optSet.RequiredOptSet, "Arena");
    // Here the name comes first, and the reason text follows "reason: " in the message.
    const EBinaryRefused refused("Bob", ReasonMultitaskRefused);
    EXPECT_EQ(std::string(refused.what()),
              "The program \"Bob\" was not loaded for the following reason: Program uses multitasking, but "
              "multitasking is disabled in this OptionSet");
    EXPECT_EQ(refused.ProgramName, "Bob");
}

} // namespace
} // namespace zandrel
