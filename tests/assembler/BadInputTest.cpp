// Inputs no player writes on purpose: every one ends in an EAssemblyErr or a program,
// quickly.
#include "AssemblerTestSupport.h"

#include <gtest/gtest.h>

namespace zandrel::test {
namespace {

int32_t ErrorCodeOf(const std::string& text)
{
    const TAssemblyOutcome outcome = AssembleText(text);
    return outcome.Error ? outcome.Error->ErrorCode : 0;
}

TEST(BadInputTest, BinaryAndHugeLines)
{
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 7919) % 256);
    EXPECT_GT(ErrorCodeOf(binary), 0);
    EXPECT_EQ(ErrorCodeOf(std::string("bank\nmove\0\0", 11)), 0);
    EXPECT_EQ(ErrorCodeOf("bank\nset #1," + std::string(100000, ' ') + "5"), 0);
    EXPECT_EQ(ErrorCodeOf("bank\n" + std::string(100000, 'x')), 12);
    EXPECT_EQ(ErrorCodeOf("bank\n" + std::string(100000, '&')), 34);
    EXPECT_EQ(ErrorCodeOf("bank\n" + std::string(100000, '(')), 12);
    EXPECT_EQ(ErrorCodeOf("define &d(?a) {move}\nbank\n&d" + std::string(100000, '(')), 31);
    EXPECT_EQ(ErrorCodeOf("bank\n@" + std::string(100000, 'l') + "\njump @" + std::string(100000, 'l')), 0);
}

TEST(BadInputTest, ExpansionThatGrowsWithoutBoundIsRefused)
{
    // Every level doubles the number of lines: without a bound this would take hours.
    std::string source = "define &d0 {; nothing\n}\n";
    for (int i = 1; i <= 40; ++i)
        source += "define &d" + std::to_string(i) + " {\n&d" + std::to_string(i - 1) + "\n&d" +
                  std::to_string(i - 1) + "\n}\n";
    EXPECT_EQ(ErrorCodeOf(source + "bank\nmove\n&d40"), 33);

    // Arguments that double the line at every level.
    std::string nested = "define &f(?a) {?a?a?a?a}\nbank\n";
    for (int i = 0; i < 90; ++i)
        nested += "&f(";
    nested += "move";
    for (int i = 0; i < 90; ++i)
        nested += ")";
    EXPECT_EQ(ErrorCodeOf(nested), 33);

    // Header lines are not limited like instructions; their text is.
    std::string headers = "define &h(?a) {\n";
    for (int i = 0; i < 200; ++i)
        headers += "name ?a\n";
    headers += "}\nbank\nmove\n&h(" + std::string(100000, 'n') + ")\n";
    EXPECT_EQ(ErrorCodeOf(headers), 33);

    const std::string longArgument(50000, 'x');
    EXPECT_EQ(ErrorCodeOf("define &d(?a) {set #1, ?a}\nbank\n&d(?a " + longArgument + ")"), 33);
}

TEST(BadInputTest, UnbalancedBracesAndParentheses)
{
    EXPECT_EQ(ErrorCodeOf("define &x {\n{\n{"), 22);
    EXPECT_EQ(ErrorCodeOf("define &x(?a) {move}\nbank\n&x(((1)"), 31);
    EXPECT_EQ(ErrorCodeOf("define &x(?a) {move}\nbank\n&x(1))"), 12);
    EXPECT_EQ(ErrorCodeOf("define &x {move}}"), 25);
    EXPECT_EQ(ErrorCodeOf("}\n{\nbank"), 1);
}

} // namespace
} // namespace zandrel::test
