#pragma once
// The two numbered message tables and the exceptions of the language model, the
// assembler and the engine. Every exception carries its finished message text.
#include "core/FatalCode.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zandrel {

// Message of assembler error code 1..36; "" outside.
std::string AssemblerMessage(int32_t code);
// Message of run-time error code 0..21; "" for codes without one and outside.
std::string RuntimeMessage(int32_t code);

// Source text as quoted in messages: tabs become spaces, runs of spaces one space, trimmed.
std::string CleanSourceText(const std::string& text);

class EAssemblyErr : public std::runtime_error {
public:
    EAssemblyErr(int32_t code, int32_t line, std::string path, std::string sourceText);
    int32_t ErrorCode;
    int32_t Line;
    std::string Path;
    std::string SourceText;
    std::string ErrorText;
};

class EFatalErr : public std::runtime_error {
public:
    explicit EFatalErr(int32_t code);
    explicit EFatalErr(TFatalCode code) : EFatalErr(CodeNumber(code)) {}
    int32_t Code;
};

// Kills the robot that is stepping: the simulation catches it and reports the code.
[[noreturn]] void Fatal(TFatalCode code);

class ENeedHigherVersion : public std::runtime_error {
public:
    ENeedHigherVersion(const std::string& message, std::string version);
    std::string Version;
};

class ENeedOptSet : public std::runtime_error {
public:
    ENeedOptSet(std::string requiredOptSet, std::string programName);
    std::string RequiredOptSet;
    std::string ProgramName;
};

class EBinaryRefused : public std::runtime_error {
public:
    EBinaryRefused(std::string programName, std::string reason);
    std::string Reason;
    std::string ProgramName;
};

inline const char* const ReasonExtendedRefused =
    "Program uses extended instructions, but extended instructions are disabled in this OptionSet";
inline const char* const ReasonMultitaskRefused =
    "Program uses multitasking, but multitasking is disabled in this OptionSet";

} // namespace zandrel
