// Label declarations and the numbers that references become.
#include "AssemblerTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zandrel::test {
namespace {

using ::testing::ElementsAre;

TEST(LabelsTest, NearReferencesCountFromTheInstruction)
{
    // A near reference is the label's position minus the instruction's: a jump at position 2 to
    // @end at 6 gives 4. @@ gives the plain position. A label after the last instruction takes the
    // position one past it.
    EXPECT_THAT(AssembledBank("bank\nmove\njump @end\nmove\nmove\nmove\n@end"),
                ElementsAre("Move", "Jump 4", "Move", "Move", "Move"));
    EXPECT_THAT(AssembledBank("bank\nmove\nmove\n@Start\nmove\nmove\njump @start\njump @@START\njump @here\n@here"),
                ElementsAre("Move", "Move", "Move", "Move", "Jump -2", "Jump 3", "Jump 1"));
    EXPECT_THAT(AssembledBank("bank\n@self\njump @self"), ElementsAre("Jump 0"));
}

TEST(LabelsTest, ForwardReferencesAreResolved)
{
    EXPECT_THAT(AssembledBank("bank\njump @later\nmove\n@later\ndie"), ElementsAre("Jump 2", "Move", "Die"));
}

TEST(LabelsTest, FarReferencesNameThePositionInTheLabelsBank)
{
    const std::string source = "bank one\nmove\nmove\n@x\nmove\n"
                               "bank two\nbjump 2, @x\ncomp #1, @x\ninit 1, @x\nmove\n@y\nbjump 1, @y\ncomp #1, @y\n"
                               "ajump @y\nset #2, @@y";
    // In bank two @y is position 5, so comp at 6 gives -1 and ajump at 7 gives -2. The label
    // operand of bjump always becomes a position. comp and init turn a label of bank one into its
    // position, 3.
    EXPECT_THAT(AssembledBank(source, 2),
                ElementsAre("BJump 2, 3", "Comp #1, 3", "Init 1, 3", "Move", "BJump 1, 5", "Comp #1, -1",
                            "AJump -2", "Set #2, 5"));
}

TEST(LabelsTest, LabelRecordsHoldBankPositionAndLine)
{
    static TRandom random(1);
    TSimContext sim(random);
    TRudAssembler assembler(sim);
    // Names are stored lowercased. Bank, Pos and Line count from 1, and Pos is the position of the
    // instruction that follows the label.
    assembler.Assemble({"bank", "move", "@A", "bank", "@b", "move"});
    ASSERT_EQ(assembler.Labels.size(), 2u);
    EXPECT_EQ(assembler.Labels[0].Name, "a");
    EXPECT_EQ(assembler.Labels[0].Bank, 1);
    EXPECT_EQ(assembler.Labels[0].Pos, 2);
    EXPECT_EQ(assembler.Labels[0].Line, 3);
    EXPECT_EQ(assembler.Labels[1].Bank, 2);
    EXPECT_EQ(assembler.Labels[1].Pos, 1);
}

} // namespace
} // namespace zandrel::test
