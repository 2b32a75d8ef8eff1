#pragma once
// The texts the simulation window shows: end messages, death reports, load errors
// and program warnings, the tick's exception box.
#include <cstdint>
#include <string>

namespace zandrel::workbench {

struct TSimMessage {
    std::string Caption;
    std::string Text;
};

TSimMessage WinMessage(const std::string& winnerName);
TSimMessage NoProgramLeftMessage();
TSimMessage TimeoutMessage();

constexpr const char* DataHungerReport = "Robot has died of Data hunger.";
constexpr const char* ElimReport = "Elimination trigger released. Robot destroyed.";
// "Robot died of fatal error: " + the error's message.
std::string FatalErrorReport(int32_t code);
// A death report about data hunger leaves the debugger's instruction line "no instruction".
bool MentionsDataHunger(const std::string& message);

std::string TickExceptionText(const std::string& message);

// "Program: " + file + "\r\n\r\n" + message.
std::string ProgramErrorText(const std::string& fileName, const std::string& message);

// The header field "OptionSet" names another option set than the simulation's.
bool WarnsOptionSet(const std::string& headerValue, const std::string& optionSetTitle);
std::string OptionSetWarning(const std::string& fileName, const std::string& headerValue);
// The header field "Language" names a standard other than ZL 3.00.
bool WarnsLanguage(const std::string& headerValue);
std::string LanguageWarning(const std::string& fileName, const std::string& headerValue);

// The system's texts use "\r\n"; labels want plain line breaks.
std::string WithoutCarriageReturns(std::string text);

} // namespace zandrel::workbench
