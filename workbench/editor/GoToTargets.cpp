/*
 * Collects the go-to menu entries: labels and banks from a full assembly, define declarations from
 * a plain scan of the text. Labels and alphabetical banks are sorted stably by caption, so equal
 * captions keep their assembly order.
 */
#include "workbench/editor/GoToTargets.h"

#include "core/Random.h"
#include "core/Text.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace zandrel::workbench {
namespace {

bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_';
}

void SortByCaption(std::vector<TGoToTarget>& targets)
{
    std::stable_sort(targets.begin(), targets.end(),
                     [](const TGoToTarget& a, const TGoToTarget& b) { return a.Caption < b.Caption; });
}

} // namespace

TGoToTargets GoToTargetsOf(const std::vector<std::string>& lines)
{
    // Assembled under the default option set in a context of its own: nothing is
    // simulated, so the draws of this generator matter to no one.
    TRandom random;
    TSimContext context(random);
    TRudAssembler assembler(context);
    assembler.Assemble(lines);
    return GoToTargetsOf(assembler);
}

TGoToTargets GoToTargetsOf(const TRudAssembler& assembled)
{
    TGoToTargets targets;
    for (const TAssLab& label : assembled.Labels)
        targets.Labels.push_back({label.Name, label.Line});
    SortByCaption(targets.Labels);
    // Banks are numbered from 1 in assembly order: the first bank named "Main" gives "1: Main" in
    // the numbered list and "Main [1]" in the alphabetical one.
    for (size_t k = 0; k < assembled.Banks.size(); ++k) {
        const TBank& bank = *assembled.Banks[k];
        targets.BanksByNumber.push_back({fmt::format("{}: {}", k + 1, bank.Name), bank.DeclLine});
        targets.BanksAlphabetically.push_back({fmt::format("{} [{}]", bank.Name, k + 1), bank.DeclLine});
    }
    SortByCaption(targets.BanksAlphabetically);
    return targets;
}

std::vector<TGoToTarget> DefineTargets(const std::vector<std::string>& lines)
{
    std::vector<TGoToTarget> targets;
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string_view line = TrimView(lines[k]);
        // At least seven characters are needed so that something can follow the keyword, and the
        // keyword is matched in any case.
        if (line.size() < 7 || LowerCase(std::string(line.substr(0, 6))) != "define")
            continue;
        const size_t amp = line.find('&', 6);
        // Only blanks may stand between "define" and the first '&': "define &x" qualifies, but in
        // "defined &x" the stray "d" rules it out.
        if (amp == std::string_view::npos || TrimView(line.substr(6, amp - 6)).size() != 0)
            continue;
        size_t end = amp + 1;
        while (end < line.size() && IsIdentifierChar(line[end]))
            ++end;
        if (end > amp + 1)
            targets.push_back({std::string(line.substr(amp, end - amp)), static_cast<int32_t>(k + 1)});
    }
    return targets;
}

} // namespace zandrel::workbench
