#pragma once
// A failed check deep inside the assembler. It carries only the error code: the pass
// that catches it knows which line, path and source text the player must be shown,
// and turns it into an EAssemblyErr.
#include <cstdint>

namespace zandrel {

struct EAssemblyFault {
    int32_t Code;
};

// Assembler error codes raised in more than one place.
namespace asmerr {
constexpr int32_t NoBank = 1, TooManyBanks = 2, BadLabel = 3, EmptyBank = 4, UndefinedLabel = 5,
                  NearJumpToFar = 6, TooManyParams = 7, Syntax = 8, UndefinedVariable = 9,
                  UnrecognizedParam = 10, NotWritable = 11, UndefinedInstruction = 12,
                  ParamExpected = 13, DuplicateLabel = 14, NoBanks = 15, TooManyInstructions = 16,
                  MultitaskingOff = 17, ExtendedOff = 18, AmpersandExpected = 19,
                  QuestionExpected = 20, OpenBraceExpected = 21, CloseBraceExpected = 22,
                  NestedDefine = 23, DefineNameExpected = 24, Internal = 25,
                  ParenOrBraceExpected = 26, DuplicateDefine = 27, DuplicateParam = 28,
                  ParamNameExpected = 29, OpenParenExpected = 30, CloseParenExpected = 31,
                  RecursionDepth = 33, DefineNotFound = 34, DefineBelowReference = 36;
} // namespace asmerr

} // namespace zandrel
