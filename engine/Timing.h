#pragma once
// How long the current task's instruction takes; refuses instructions that cannot start.
namespace zandrel {

class TRobot;

// Sets the current task's TimeNeeded from the option set and the operands as they
// read now. Raises EFatalErr for an instruction that cannot start (and error 19 after
// storing a duration beyond MaxInstrDur), and an internal error for unknown codes.
void CalcTimeNeeded(TRobot& robot);

} // namespace zandrel
