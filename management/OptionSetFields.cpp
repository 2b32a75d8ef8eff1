/*
 * Describes the option set editor's fields as tables. Each entry pairs a control name with a
 * pointer to the TOptionSet member it edits, a caption and a page, so the form can build, fill and
 * read controls in loops. Numeric text goes through ReadNumericFields, which checks every field
 * into a copy and commits only when all pass. The remaining functions convert between the two
 * language flags and a 0..2 level, and between the fixed description slots and a list of lines.
 */
#include "management/OptionSetFields.h"

#include "core/Text.h"

#include <algorithm>
#include <array>

namespace zandrel::management {
namespace {

using P = TOptionPage;
using O = TOptionSet;

// Order matters. The timing pages lay out each page's entries in this order, ten per column, and
// ReadNumericFields reports the first failing field in this order. The size must equal the
// initializer count, because missing entries would be zeroed with null names.
const std::array<TNumericField, 51> Numbers{{
    {"EditFields", &O::Fields, "Grid size", P::Simulation},
    {"EditMaxLifetime", &O::MaxLifetime, "Maximum lifetime", P::Simulation},
    {"EditElimTrigger", &O::ElimTrigger, "Elimination trigger", P::Simulation},
    {"EditTimeOut", &O::AutoTimeout, "Timeout", P::Simulation},
    {"EditMaxGen", &O::MaxGeneration, "Maximum generation", P::Simulation},
    {"EditMaxTasks", &O::MaxTasks, "Maximum tasks", P::Simulation},
    {"EditMaxMyBots", &O::MaxMyBots, "Maximum robots per program", P::Simulation},
    {"EditMinID", &O::MinID, "Minimum ID", P::Simulation},
    {"EditMaxID", &O::MaxID, "Maximum ID", P::Simulation},
    {"EditMaxInstrDur", &O::MaxInstrDur, "Maximum instruction duration", P::Limits},
    {"EditMaxCreateDur", &O::MaxCreateDur, "Maximum Create duration", P::Limits},
    {"EditMaxSleepDur", &O::MaxSleepDur, "Maximum Sleep duration", P::Limits},
    {"EditExpoCreateX100", &O::ExpoCreateX100, "Generation surcharge of Create x 100", P::Limits},
    {"EditDurDie", &O::durDie, "Die", P::Original},
    {"EditDurMove", &O::durMove, "Move", P::Original},
    {"EditDurTurn", &O::durTurn, "Turn", P::Original},
    {"EditDurJump", &O::durJump, "Jump", P::Original},
    {"EditDurSet", &O::durSet, "Set", P::Original},
    {"EditDurAdd", &O::durAdd, "Add", P::Original},
    {"EditDurSub", &O::durSub, "Sub", P::Original},
    {"EditDurBJump", &O::durBJump, "BJump", P::Original},
    {"EditDurScan", &O::durScan, "Scan", P::Original},
    {"EditDurComp", &O::durComp, "Comp", P::Original},
    {"EditDurTrans1", &O::durTrans1, "Trans (base)", P::Original},
    {"EditDurTrans2", &O::durTrans2, "Trans (per instruction)", P::Original},
    {"EditDurCreate1", &O::durCreate1, "Create (base)", P::Original},
    {"EditDurCreate2", &O::durCreate2, "Create (per bank)", P::Original},
    {"EditDurCreate3", &O::durCreate3, "Create (mobile factor)", P::Original},
    {"EditDurCreate3a", &O::durCreate3a, "Create (mobile extra)", P::Original},
    {"EditDurCreate4", &O::durCreate4, "Create (instruction set 1)", P::Original},
    {"EditDurCreate5", &O::durCreate5, "Create (instruction set 2)", P::Original},
    {"EditDurRemoteAcc", &O::durRemoteAcc, "Remote access", P::Original},
    {"EditDurMul", &O::durMul, "Mul", P::Extended},
    {"EditDurDiv", &O::durDiv, "Div", P::Extended},
    {"EditDurMod", &O::durMod, "Mod", P::Extended},
    {"EditDurNComp", &O::durNComp, "NComp", P::Extended},
    {"EditDurLComp", &O::durLComp, "LComp", P::Extended},
    {"EditDurGComp", &O::durGComp, "GComp", P::Extended},
    {"EditDurRandom", &O::durRandom, "Random", P::Extended},
    {"EditDurMin", &O::durMin, "Min", P::Extended},
    {"EditDurMax", &O::durMax, "Max", P::Extended},
    {"EditDurFarScan", &O::durFarScan, "FarScan (base)", P::Extended},
    {"EditDurFarScanPerField", &O::durFarScanPerField, "FarScan (per field)", P::Extended},
    {"EditDurRTrans1", &O::durRTrans1, "RTrans (base)", P::Extended},
    {"EditDurRTrans2", &O::durRTrans2, "RTrans (per instruction)", P::Extended},
    {"EditDurAJump", &O::durAJump, "AJump", P::Extended},
    {"EditDurInit", &O::durInit, "Init", P::Multitasking},
    {"EditDurSeize", &O::durSeize, "Seize", P::Multitasking},
    {"EditDurResume", &O::durResume, "Resume", P::Multitasking},
    {"EditDurBreak", &O::durBreak, "Break", P::Multitasking},
    {"EditDurQuit", &O::durQuit, "Quit", P::Multitasking},
}};

// Flags has no page. The form creates a check box for each entry but places only the ones it names
// itself.
const std::array<TFlagField, 5> Flags{{
    {"CheckFirstMobile", &O::FirstRobotMobile, "First robot is mobile"},
    {"CheckChameleon", &O::ColorChange, "Robots change colour with foreign banks (chameleon)"},
    {"CheckEnableLifetime", &O::EnableLifetime, "Limited lifetime"},
    {"CheckEnableElim", &O::EnableElim, "Elimination trigger"},
    {"CheckEnableTimeout", &O::EnableTimeout, "Timeout"},
}};

} // namespace

std::span<const TNumericField> NumericFields()
{
    return Numbers;
}

std::span<const TFlagField> FlagFields()
{
    return Flags;
}

bool GridSizeAllowed(const std::string& text)
{
    // Text that ParseInt32 cannot read is refused like an out-of-range size.
    const std::optional<int32_t> value = ParseInt32(text);
    return value && *value >= MinFields && *value <= MaxFields;
}

bool IsLimitedField(const std::string& controlName)
{
    return controlName == "EditMaxGen" || controlName == "EditMaxTasks" || controlName == "EditMaxMyBots";
}

std::string LimitedText(const std::string& text)
{
    // Text that is empty or holds any non-digit is returned unchanged. The error is left to
    // ReadNumericFields when the form is accepted.
    const bool hasDigits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!hasDigits)
        return text;
    const std::optional<int32_t> value = ParseInt32(text);
    // "40000" becomes "32767", and so does a digit string that ParseInt32 cannot read; "32767"
    // stays as typed.
    return !value || *value > LargestLimit ? std::to_string(LargestLimit) : text;
}

std::optional<std::string> ReadNumericFields(TOptionSet& options, const std::function<std::string(const char*)>& text)
{
    // Working on a copy makes the update all-or-nothing: an early return leaves options as they
    // were, even when earlier fields were valid.
    TOptionSet read = options;
    for (const TNumericField& field : NumericFields()) {
        // Surrounding blanks are trimmed, so " 12 " reads as 12.
        const std::string value = Trim(text(field.ControlName));
        if (value.empty())
            return std::string("Please enter a value for \"") + field.Caption + "\".";
        const std::optional<int32_t> number = ParseInt32(value);
        // Negative values and text ParseInt32 rejects get the same message.
        if (!number || *number < 0)
            return std::string("The value of \"") + field.Caption + "\" is not a number from 0 to 2147483647.";
        if (field.Member == &O::Fields && !GridSizeAllowed(value))
            return std::string(GridSizeMessage);
        if (IsLimitedField(field.ControlName) && *number > LargestLimit)
            return std::string("The value of \"") + field.Caption + "\" must not be above 32767.";
        // Writes through the member pointer; for EditMaxGen this sets read.MaxGeneration.
        read.*field.Member = *number;
    }
    options = read;
    return std::nullopt;
}

int LanguageLevel(const TOptionSet& options)
{
    // A set with multitasking but without the extended instructions reads as level 0. Writing it
    // back through SetLanguageLevel then clears EnableMultitasking.
    if (!options.EnableZL3instr)
        return 0;
    return options.EnableMultitasking ? 2 : 1;
}

void SetLanguageLevel(TOptionSet& options, int level)
{
    // Levels above 2 act as 2, and negative levels act as 0.
    options.EnableZL3instr = level >= 1;
    options.EnableMultitasking = level >= 2;
}

bool LanguageLabelHighlighted(int label, int level)
{
    // With level 1, labels 0 and 1 are highlighted and label 2 is not.
    return label <= level;
}

std::vector<std::string> DescriptionLines(const TOptionSet& options)
{
    // Only trailing empty slots are dropped, so empty lines between text are kept. An all-empty
    // description gives no lines.
    std::vector<std::string> lines(options.OptSetDesc.begin(), options.OptSetDesc.end());
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::optional<std::string> SetDescriptionLines(TOptionSet& options, const std::vector<std::string>& lines)
{
    // Trailing empty lines are dropped before counting, so ten lines followed by two empty ones
    // are accepted. Eleven lines ending in text are refused, and then options is left unchanged.
    std::vector<std::string> kept = lines;
    while (!kept.empty() && kept.back().empty())
        kept.pop_back();
    if (kept.size() > DescriptionLineCount)
        return std::string(DescriptionTooLongMessage);
    // All ten slots are written, which clears those past the new text.
    for (size_t i = 0; i < DescriptionLineCount; ++i)
        options.SetDescLine(static_cast<int>(i), i < kept.size() ? kept[i] : "");
    return std::nullopt;
}

} // namespace zandrel::management
