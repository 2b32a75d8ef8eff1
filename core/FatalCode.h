#pragma once
// The run-time errors that kill a robot, named after their messages. The numbers are
// what players see and what reports and the JSON of `zandrel run` carry.
#include <cstdint>

namespace zandrel {

enum class TFatalCode : int32_t {
    InstructionSet1Required = 5,
    InstructionSet2Required = 6,
    RobotNotMobile = 9,
    InvalidNumberOfBanks = 11,
    SourceBankDoesNotExist = 12,
    InvalidInstructionSet = 13,
    ZeroOrOneExpected = 14,
    Unemployment = 16,
    DivisionByZero = 17,
    InvalidDestinationBank = 18,
    DawdleError = 19,
    MaximumLifetimeExceeded = 20,
    InvalidParameter = 21,
};

constexpr int32_t CodeNumber(TFatalCode code) { return static_cast<int32_t>(code); }

} // namespace zandrel
