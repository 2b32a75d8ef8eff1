/*
 * Builds a loaded competitor and answers questions about its three header lists and its banks. The
 * constructor draws the program's serial from the simulation's counter and stamps it, with the
 * owner index, on the empty bank. DrawID later takes the $ID value from the same simulation's
 * option set and random generator.
 */
#include "core/Program.h"

#include "core/InstructionSet.h"

#include <stdexcept>

namespace zandrel {

TProgram::TProgram(TSimContext& sim, int32_t ownerIndex, int32_t color, std::string fileName)
    : Sim(&sim), FileName(std::move(fileName)), Color(color), Serial(sim.NextBankSerial()),
      EmptyBank(std::make_shared<TBank>())
{
    EmptyBank->Owner = ownerIndex;
    EmptyBank->Serial = Serial;
}

int TProgram::HeaderCount() const
{
    return Published.Count() + Secret.Count() + Internal.Count();
}

std::string TProgram::HeaderName(int i) const
{
    // Indexes run through Published, then Secret, then Internal. With 2 published and 3 secret
    // headers, index 3 is the second secret one; an index out of range gives an empty name.
    for (const THeaderList* list : {&Published, &Secret, &Internal}) {
        if (i >= 0 && i < list->Count())
            return list->NameAt(i);
        i -= list->Count();
    }
    return "";
}

std::string TProgram::HeaderValue(std::string_view name) const
{
    std::string result;
    // Every list is searched, and a later non-empty value replaces an earlier one, so Internal
    // wins over Secret, which wins over Published.
    for (const THeaderList* list : {&Published, &Secret, &Internal}) {
        std::string value = list->Value(name);
        if (!value.empty())
            result = std::move(value);
    }
    return result;
}

int TProgram::HeaderKind(std::string_view name) const
{
    // Returns 3 for internal, 2 for secret, 1 for published and 0 for absent; a header with an
    // empty value counts as absent.
    if (!Internal.Value(name).empty())
        return 3;
    if (!Secret.Value(name).empty())
        return 2;
    return Published.Value(name).empty() ? 0 : 1;
}

bool TProgram::UsesExtended() const
{
    for (const BankRef& bank : Banks)
        for (const TInstruction& instr : bank->Instrs)
            if (IsExtendedInstr(instr))
                return true;
    return false;
}

bool TProgram::UsesMultitasking() const
{
    for (const BankRef& bank : Banks)
        for (const TInstruction& instr : bank->Instrs)
            if (IsMultitaskInstr(instr))
                return true;
    return false;
}

void TProgram::DrawID()
{
    const TOptionSet& options = Sim->OptionSet;
    // Draw(n) yields 0..n-1, so with MinID 5000 and MaxID 25000 this draws from 20001 values and
    // ID lands in 5000..25000.
    ID = options.MinID + Sim->Random().Draw(options.MaxID - options.MinID + 1);
}

int64_t VersionValue(std::string_view text)
{
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    // More than 18 digits is refused so the value always fits into int64_t; non-digits are simply
    // skipped, so "1.2.3" gives 123.
    if (digits.empty() || digits.size() > 18)
        throw std::invalid_argument("'" + digits + "' is not a valid integer value");
    return std::stoll(digits);
}

} // namespace zandrel
