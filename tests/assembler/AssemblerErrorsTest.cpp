// Every assembler error: its code, the line it names and the recursive path.
#include "AssemblerTestSupport.h"

#include <gtest/gtest.h>

namespace zandrel::test {
namespace {

// One row of the parameterised error table: the source, with "\n" between lines, and the error
// code, line and recursive path the assembly must fail with. Both switches default to on, as in
// AssembleText.
struct TErrorCase {
    const char* Source;
    int32_t Code;
    int32_t Line;
    const char* Path;
    bool Extended = true;
    bool Multitasking = true;
};

// gtest finds this overload by argument-dependent lookup and prints each parameter as its quoted
// source, so a failing row shows which text failed.
void PrintTo(const TErrorCase& c, std::ostream* os) { *os << '"' << c.Source << '"'; }

class AssemblerErrorTest : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(AssemblerErrorTest, FailsWithCodeLineAndPath)
{
    const TErrorCase& c = GetParam();
    const TAssemblyOutcome outcome = AssembleText(c.Source, c.Extended, c.Multitasking);
    // ASSERT ends the test before Error is dereferenced when the source assembled; what() is
    // streamed on each later check to show the full message.
    ASSERT_TRUE(outcome.Error) << "assembled without error";
    EXPECT_EQ(outcome.Error->ErrorCode, c.Code) << outcome.Error->what();
    EXPECT_EQ(outcome.Error->Line, c.Line) << outcome.Error->what();
    // Path is compared as text. It lists line numbers joined by ", ", running from the innermost
    // body line out to the referencing line. A plain line gives a single number. Label resolution
    // errors and a source without banks give an empty path.
    EXPECT_EQ(outcome.Error->Path, c.Path) << outcome.Error->what();
}

INSTANTIATE_TEST_SUITE_P(Statements, AssemblerErrorTest, ::testing::Values(
    TErrorCase{"name x\nset #1, 5", 1, 2, "2"},
    TErrorCase{"@start\nbank", 1, 1, "1"},
    TErrorCase{"banks", 1, 1, "1"},
    TErrorCase{"bank\n@my loop", 3, 2, "2"},
    TErrorCase{"bank\n@a,b", 3, 2, "2"},
    TErrorCase{"bank a\nbank b", 4, 2, "2"},
    TErrorCase{"bank\nmove\nbank\nbank", 4, 4, "4"},
    TErrorCase{"bank\n@a\nmove\n@A", 14, 4, "4"},
    TErrorCase{"", 15, 1, ""},
    TErrorCase{"; only a comment\nname X\ndefine &x {move}", 15, 1, ""},
    TErrorCase{"bank\nbanks", 12, 2, "2"}));

// Label references fail on the referencing line with an empty path. A label from another bank
// gives code 6 for jump @x, jump @@x and ajump @@x alike.
INSTANTIATE_TEST_SUITE_P(Labels, AssemblerErrorTest, ::testing::Values(
    TErrorCase{"bank\nmove\njump @nowhere", 5, 3, ""},
    TErrorCase{"bank\njump @x, 5\n@x", 5, 2, ""},
    TErrorCase{"bank\n@x\nmove\nbank\njump @x", 6, 5, ""},
    TErrorCase{"bank\n@x\nmove\nbank\najump @@x", 6, 5, ""},
    TErrorCase{"bank\n@x\nmove\nbank\njump @@x", 6, 5, ""}));

// Registers #0 and #21 give code 9, while #20 encodes. A number beyond 32 bits gives 8, while
// 70000 still encodes. Spacing decides the code: ",," gives 8 and ", ," gives 13. "set#1,5" reads
// as one unknown mnemonic.
INSTANTIATE_TEST_SUITE_P(Operands, AssemblerErrorTest, ::testing::Values(
    TErrorCase{"bank\nset #1, 5, 6", 7, 2, "2"},
    TErrorCase{"bank\ndie 1", 7, 2, "2"},
    TErrorCase{"bank\nset #1, 5,", 7, 2, "2"},
    TErrorCase{"bank\nset #1,,5", 8, 2, "2"},
    TErrorCase{"bank\nset #1, 99999999999", 8, 2, "2"},
    TErrorCase{"bank\nset #0, 1", 9, 2, "2"},
    TErrorCase{"bank\nset #21, 1", 9, 2, "2"},
    TErrorCase{"bank\nset #1 5", 9, 2, "2"},
    TErrorCase{"bank\nset ##21, 1", 9, 2, "2"},
    TErrorCase{"bank\nset #fields, 1", 9, 2, "2"},
    TErrorCase{"bank\nset #1, %fields", 10, 2, "2"},
    TErrorCase{"bank\nset #1, $active", 10, 2, "2"},
    TErrorCase{"bank\nset #1, $pub", 10, 2, "2"},
    TErrorCase{"bank\nset #1, abc", 10, 2, "2"},
    TErrorCase{"bank\nset #1, +-5", 10, 2, "2"},
    TErrorCase{"bank\nset $banks, 1", 11, 2, "2"},
    TErrorCase{"bank\nset 5, 1", 11, 2, "2"},
    TErrorCase{"bank\nset %banks, 1", 11, 2, "2"},
    TErrorCase{"bank\nfarscan #1, 2, 3", 11, 2, "2"},
    TErrorCase{"bank\nfoo #1", 12, 2, "2"},
    TErrorCase{"bank\nbcopy 1, 2", 12, 2, "2"},
    TErrorCase{"bank\nset#1,5", 12, 2, "2"},
    TErrorCase{"bank\nset #1", 13, 2, "2"},
    TErrorCase{"bank\nset #1, , 5", 13, 2, "2"},
    TErrorCase{"bank\nset", 13, 2, "2"}));

// The last two fields are Extended, then Multitasking. With both off, init reports 17, the code of
// the rows with only multitasking off, and "foo ##1" still reports 12.
INSTANTIATE_TEST_SUITE_P(Features, AssemblerErrorTest, ::testing::Values(
    TErrorCase{"bank\nseize", 17, 2, "2", true, false},
    TErrorCase{"bank\ninit 1, 1", 17, 2, "2", false, false},
    TErrorCase{"bank\nset #1, $tasks", 17, 2, "2", true, false},
    TErrorCase{"bank\nncomp 1, 2", 18, 2, "2", false, true},
    TErrorCase{"bank\nset #1, $age", 18, 2, "2", false, true},
    TErrorCase{"bank\nset #1, %age", 18, 2, "2", false, true},
    TErrorCase{"bank\nset ##1, 1", 18, 2, "2", false, true},
    TErrorCase{"bank\nset #1, $time", 18, 2, "2", false, true},
    TErrorCase{"bank\nfoo ##1", 12, 2, "2", false, false},
    TErrorCase{"bank\nmul 5, 1", 18, 2, "2", false, true}));

// The header and the braces are checked where the define is declared. Define names compare
// case-insensitively. Eleven parameters fail with 7, the code also given for surplus operands.
INSTANTIATE_TEST_SUITE_P(DefineDeclarations, AssemblerErrorTest, ::testing::Values(
    TErrorCase{"define x {}", 19, 1, "1"},
    TErrorCase{"define &x(a) {}", 20, 1, "1"},
    TErrorCase{"define &x(?a) b", 21, 1, "1"},
    TErrorCase{"define &x(?a)", 21, 1, "1"},
    TErrorCase{"bank\nmove\ndefine &x {\nmove", 22, 3, "3"},
    TErrorCase{"define &x {\ndefine &y {}\n}", 23, 2, "2"},
    TErrorCase{"define &x {\n  DEFINE\n}", 23, 2, "2"},
    TErrorCase{"define & {}", 24, 1, "1"},
    TErrorCase{"define &_x {}", 24, 1, "1"},
    TErrorCase{"define &x {set #1, 1} jump 2", 25, 1, "1"},
    TErrorCase{"define &x {\nmove\n} jump 2", 25, 3, "3"},
    TErrorCase{"define &x [", 26, 1, "1"},
    TErrorCase{"define &x", 26, 1, "1"},
    TErrorCase{"define &x {}\ndefine &X {}", 27, 2, "2"},
    TErrorCase{"define &x(?a, ?A) {}", 28, 1, "1"},
    TErrorCase{"define &x(?) {}", 29, 1, "1"},
    TErrorCase{"define &x(?a b) {}", 31, 1, "1"},
    TErrorCase{"define &x(?a", 31, 1, "1"},
    TErrorCase{"define &x(?a,?b,?c,?d,?e,?f,?g,?h,?i,?j,?k) {}", 7, 1, "1"}));

// An error raised while a body is expanded names the body line, and its path runs out to the
// reference, e.g. "1, 3". A reference above its declaration gets 34, the same code as a define
// that does not exist.
INSTANTIATE_TEST_SUITE_P(DefineReferences, AssemblerErrorTest, ::testing::Values(
    TErrorCase{"define &x {move}\nbank\n&x(1)", 7, 3, "3"},
    TErrorCase{"define &x(?a, ?b) {move}\nbank\n&x(1)", 13, 3, "3"},
    TErrorCase{"define &x(?a, ?b) {move}\nbank\n&x()", 13, 3, "3"},
    TErrorCase{"define &x(?a) {set ?b, 1}\nbank\n&x(1)", 29, 1, "1, 3"},
    TErrorCase{"define &x(?a) {set ?, 1}\nbank\n&x(1)", 29, 1, "1, 3"},
    TErrorCase{"define &x {set ?a, 1}\nbank\n&x", 29, 1, "1, 3"},
    TErrorCase{"define &x(?a) {move}\nbank\n&x", 30, 3, "3"},
    TErrorCase{"define &x(?a) {move}\nbank\n&x(1", 31, 3, "3"},
    TErrorCase{"define &x(?a) {move}\nbank\n&x((1)", 31, 3, "3"},
    TErrorCase{"define &x(?a) {move}\nbank\n&x(1, 2)", 31, 3, "3"},
    TErrorCase{"bank\n&nothing", 34, 2, "2"},
    TErrorCase{"bank\n& x", 34, 2, "2"},
    TErrorCase{"bank\nmove &", 34, 2, "2"},
    TErrorCase{"bank\n&x\ndefine &x {move}", 34, 2, "2"},
    TErrorCase{"define &c(?x) {define &b ?x\n&b}\nbank\n&c({move})", 36, 2, "2, 4"}));

TEST(AssemblerErrorTest, SelfReferenceStopsAtOneHundredNestedExpansions)
{
    const TAssemblyOutcome outcome = AssembleText("define &x {&x}\nbank\n&x");
    ASSERT_TRUE(outcome.Error);
    EXPECT_EQ(outcome.Error->ErrorCode, 33);
    EXPECT_EQ(outcome.Error->Line, 1);
    std::string path;
    for (int i = 0; i < 100; ++i)
        path += "1, ";
    EXPECT_EQ(outcome.Error->Path, path + "3");
}

TEST(AssemblerErrorTest, BankLimits)
{
    std::string banks;
    for (int i = 0; i < 51; ++i)
        banks += "bank\nmove\n";
    const TAssemblyOutcome tooManyBanks = AssembleText(banks);
    ASSERT_TRUE(tooManyBanks.Error);
    EXPECT_EQ(tooManyBanks.Error->ErrorCode, 2);
    EXPECT_EQ(tooManyBanks.Error->Line, 101);

    std::string instructions = "bank";
    for (int i = 0; i < 1001; ++i)
        instructions += "\nmove";
    const TAssemblyOutcome tooManyInstructions = AssembleText(instructions);
    ASSERT_TRUE(tooManyInstructions.Error);
    EXPECT_EQ(tooManyInstructions.Error->ErrorCode, 16);
    EXPECT_EQ(tooManyInstructions.Error->Line, 1002);

    // Dropping the last "\nmove" (5 characters) leaves 1000 moves. substr(20) drops two
    // 10-character bank pairs, leaving 49 banks. With the long bank appended that makes 50 banks,
    // which must assemble.
    instructions.resize(instructions.size() - 5);
    EXPECT_FALSE(AssembleText(banks.substr(20) + instructions).Error);
}

// The message names the line, the path through defines when there is one, the
// cleaned source line and the error text.
TEST(AssemblerErrorTest, MessagesQuoteTheOffendingLine)
{
    struct TMessageCase {
        const char* Source;
        const char* Message;
    };
    // A path that is just the line number is left out of the message. The unclosed define is
    // reported on its header line, which is quoted. "3, 6, 9" runs from the bad body line through
    // &inner to &outer.
    const TMessageCase cases[] = {
        {"bank\n\n\n\n\n\n  foo  #1", "Assembly error 12 in line 7:\nfoo #1\nUndefined instruction"},
        {"bank\njump @x", "Assembly error 5 in line 2\n(recursive path: ):\njump @x\nUndefined label"},
        {"define &inner {\nmove\n\tfoo\n}\ndefine &outer {\n&inner\n}\nbank\n&outer",
         "Assembly error 12 in line 3\n(recursive path: 3, 6, 9):\nfoo\nUndefined instruction"},
        {"define &x {\nmove", "Assembly error 22 in line 1:\ndefine &x {\n'}' expected"},
    };
    for (const TMessageCase& c : cases) {
        const TAssemblyOutcome outcome = AssembleText(c.Source);
        ASSERT_TRUE(outcome.Error) << c.Source;
        EXPECT_STREQ(outcome.Error->what(), c.Message);
    }
}

} // namespace
} // namespace zandrel::test
