// Durations of the instructions under the default option set, and the checks that
// refuse an instruction before it starts.
#include "EngineFixture.h"

#include <utility>

namespace zandrel::test {
namespace {

// A nonzero Fatal selects the refusal branch of the test, and Duration is then ignored.
struct TDurationCase {
    const char* Line;
    int32_t Duration; // TimeNeeded after the fetch, or
    int32_t Fatal;    // the error code the fetch raises (Duration unused)
};
// Lets gtest print the instruction line when naming a failing parameter.
std::ostream& operator<<(std::ostream& out, const TDurationCase& c) { return out << c.Line; }

class DurationTest : public EngineTest, public testing::WithParamInterface<TDurationCase> {};

TEST_P(DurationTest, FetchComputesTheDurationOrRefuses)
{
    // A mobile first robot keeps "move" from being refused, so its duration can be checked.
    Sim.OptionSet.FirstRobotMobile = true;
    Load(std::string("bank Main\n") + GetParam().Line + "\nsleep 1000\n");
    Cycles(1);
    if (GetParam().Fatal != 0) {
        EXPECT_EQ(EventsOf("fatal"), (std::vector<TEvent>{{1, "fatal", 0, GetParam().Fatal}}));
        return;
    }
    EXPECT_TRUE(EventsOf("fatal").empty());
    EXPECT_EQ(std::as_const(Sim).Robot(0).CurrentTask().TimeNeeded, GetParam().Duration);
}

// Worked values: "sleep 5000" is expected to be 2000. "create 2, 5, 1" comes to (50 + 100) * 2 +
// 80 = 380. "create 2, 50, 1" would come to (50 + 1000) * 2 + 80 = 2180, but 1500 is expected. A
// %active operand adds 8 and %banks adds 16. In Random, only the second operand's source adds to
// the 6.
INSTANTIATE_TEST_SUITE_P(Defaults, DurationTest, testing::Values(
    TDurationCase{"move", 18, 0},
    TDurationCase{"die", 1, 0},
    TDurationCase{"add #1, %active", 6 + 8, 0},
    TDurationCase{"comp %active, %banks", 3 + 16, 0},
    TDurationCase{"turn %active", 5 + 8, 0},
    TDurationCase{"random #1, 5, %active", 6, 0},
    TDurationCase{"random #1, %active, 5", 6 + 8, 0},
    TDurationCase{"sleep 0", 1, 0},
    TDurationCase{"sleep 5000", 2000, 0},
    TDurationCase{"sleep %active", 8, 0},
    TDurationCase{"create 2, 5, 1", (50 + 5 * 20) * 2 + 0 + 80, 0},
    TDurationCase{"create 0, 1, 0", 50 + 20, 0},
    TDurationCase{"create 1, 1, 0", 50 + 20 + 40, 0},
    TDurationCase{"create 2, 50, 1", 1500, 0},
    TDurationCase{"create 2, 0, 0", 0, 11},
    TDurationCase{"create 2, 51, 0", 0, 11},
    TDurationCase{"create 2, 1, 2", 0, 14},
    TDurationCase{"create 3, 1, 0", 0, 13},
    TDurationCase{"farscan #1, #2, 10", 6 + 10 * 2, 0},
    TDurationCase{"farscan #1, #2, 1000", 0, 19},
    TDurationCase{"farscan #1, #2, -1", 0, 21},
    TDurationCase{"trans 1, 1", 5 + 2 * 3, 0},
    TDurationCase{"trans 3, 1", 0, 12},
    TDurationCase{"rtrans 1, 1", 5, 0},
    TDurationCase{"rtrans 51, 1", 0, 12},
    TDurationCase{"rtrans 1, 2", 0, 18},
    TDurationCase{"rtrans 0, 2", 0, 12},
    TDurationCase{"init 2, %active", 5 + 8, 0},
    TDurationCase{"seize", 3, 0}));

TEST_F(EngineTest, CreateGrowsWithTheCreatorsGenerationWhenExpoCreateIsSet)
{
    Sim.OptionSet.ExpoCreateX100 = 150;
    TRobot& robot = Load("bank Main\ncreate 2, 5, 1\n");
    robot.Generation = 3;
    Cycles(1);
    // 380 + 150 * 8 / 100 = 380 + 12 = 392 in integer arithmetic.
    EXPECT_EQ(robot.CurrentTask().TimeNeeded, 380 + 150 * 8 / 100);
}

TEST_F(EngineTest, CreateAndScanNeedTheirInstructionSet)
{
    TRobot& creator = Load("bank Main\ncreate 2, 1, 0\n", 0, 0);
    TRobot& scanner = Load("bank Main\nscan #1\n", 5, 5);
    creator.InstrSet = 1;
    scanner.InstrSet = 0;
    Cycles(1);
    // Both robots are refused in cycle 1, each with its own code. The events appear in program
    // order.
    EXPECT_EQ(EventsOf("fatal"), (std::vector<TEvent>{{1, "fatal", 0, 6}, {1, "fatal", 1, 5}}));
}

// Bank 1 transfers bank 2, which holds count Set instructions.
std::string BankOfSets(int count)
{
    std::string source = "bank Main\ntrans 2, 1\nbank Long\n";
    for (int i = 0; i < count; ++i)
        source += "set #1, 1\n";
    return source;
}

TEST_F(EngineTest, TransOfA400InstructionBankIsAllowedAndOf700TooSlow)
{
    TRobot& allowed = Load(BankOfSets(400), 0, 0);
    Load(BankOfSets(700), 5, 5);
    Cycles(1);
    // 5 + 400 * 3 = 1205 cycles. The 700-instruction bank is refused at the fetch instead.
    EXPECT_EQ(allowed.CurrentTask().TimeNeeded, 5 + 400 * 3);
    EXPECT_EQ(EventsOf("fatal"), (std::vector<TEvent>{{1, "fatal", 1, 19}}));
}

} // namespace
} // namespace zandrel::test
