/*
 * Builds the caption and text pairs and the plain strings that the simulation window shows, each
 * from fixed wording plus the caller's names or codes. The two warning texts are wrapped by
 * ProgramErrorText, so they open with the program's file. The Warns functions decide whether those
 * warnings are due, and WithoutCarriageReturns strips the "\r" that the texts carry before they go
 * into labels.
 */
#include "workbench/simulation/SimMessages.h"

#include "core/Errors.h"
#include "core/Text.h"

#include <algorithm>

namespace zandrel::workbench {

TSimMessage WinMessage(const std::string& winnerName)
{
    // The name follows "\r\n\n", so an empty line separates it from the heading.
    return {"Simulation won", "The winner " + std::string(" is: \r\n\n") + winnerName};
}

TSimMessage NoProgramLeftMessage()
{
    return {"All gone", "No program left in Simulation."};
}

TSimMessage TimeoutMessage()
{
    return {"Timeout", "The simulation has timed out."};
}

std::string FatalErrorReport(int32_t code)
{
    return "Robot died of fatal error: " + RuntimeMessage(code);
}

bool MentionsDataHunger(const std::string& message)
{
    // Lowercasing makes the match ignore case, so DataHungerReport's "Data hunger" counts.
    return LowerCase(message).find("data hunger") != std::string::npos;
}

std::string TickExceptionText(const std::string& message)
{
    return std::string("Exception caught by TSimForm.Tick, simulation ") + ":" + "\r\n" + message + "\n\r\r" +
           "Please report to Zandrel Team.";
}

std::string ProgramErrorText(const std::string& fileName, const std::string& message)
{
    return "Program: " + fileName + "\r\n\r\n" + message;
}

bool WarnsOptionSet(const std::string& headerValue, const std::string& optionSetTitle)
{
    // An empty field never warns; otherwise the comparison is exact, so a title that differs only
    // in case still warns.
    return !headerValue.empty() && headerValue != optionSetTitle;
}

std::string OptionSetWarning(const std::string& fileName, const std::string& headerValue)
{
    return ProgramErrorText(fileName, std::string("Warning! The author of that program has specified that the program ") +
                                          "was designed for a different OptionSet. The program was loaded " +
                                          "nevertheless, but please note that it was designed for the " +
                                          "OptionSet " + '"' + headerValue + '"');
}

bool WarnsLanguage(const std::string& headerValue)
{
    // The check ignores case, so "ZL300" and "zl300" pass and any other nonempty value warns.
    return !headerValue.empty() && LowerCase(headerValue) != "zl300";
}

std::string LanguageWarning(const std::string& fileName, const std::string& headerValue)
{
    return ProgramErrorText(fileName, std::string("Warning! The author of that program has specified that the program ") +
                                          "was designed for language standard " + '"' + headerValue + '"' + ", " +
                                          "which is not supported by this interpreter. The program was loaded " +
                                          "nevertheless, but please note that behavior might be differ from " +
                                          "from the intended. You might want to get a newer version of " +
                                          "the interpreter.");
}

std::string WithoutCarriageReturns(std::string text)
{
    // Erase-remove keeps every other character in order, so "a\r\nb" becomes "a\nb".
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

} // namespace zandrel::workbench
