#pragma once
// The option set editor's fields: which control edits which member, on which page,
// and the rules a value must keep.
#include "core/OptionSet.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zandrel::management {

enum class TOptionPage { Simulation, Limits, Original, Extended, Multitasking };

struct TNumericField {
    const char* ControlName;
    int32_t TOptionSet::* Member;
    const char* Caption;
    TOptionPage Page;
};

struct TFlagField {
    const char* ControlName;
    bool TOptionSet::* Member;
    const char* Caption;
};

// Every number the editor shows, in page order. durBCopy1 and durBCopy2 have no
// field: BCopy is never assembled, and the editor keeps their values.
std::span<const TNumericField> NumericFields();
std::span<const TFlagField> FlagFields();

inline const char* const GridSizeMessage = "Gridsize must be between 8 and 128.";
constexpr int32_t LargestLimit = 32767;
bool GridSizeAllowed(const std::string& text);
// Controls whose value is cut down to LargestLimit when they are left.
bool IsLimitedField(const std::string& controlName);
// The text itself, or "32767" for a number above it.
std::string LimitedText(const std::string& text);

// Reads every numeric field through `text(controlName)` into the option set. On the
// first field that is empty, too large or out of its range nothing is changed and
// the message naming that field is returned.
std::optional<std::string> ReadNumericFields(TOptionSet& options,
                                             const std::function<std::string(const char*)>& text);

// Language level: 0 the original language, 1 with extended instructions, 2 with
// multitasking as well. Multitasking needs the extended instructions, so a set with
// multitasking alone shows level 0.
int LanguageLevel(const TOptionSet& options);
void SetLanguageLevel(TOptionSet& options, int level);
inline const char* const LanguageLevelNames[3] = {"Original Language", "Extended Instructions", "Multitasking"};
// Labels up to the level are drawn highlighted.
bool LanguageLabelHighlighted(int label, int level);

// The description lines without trailing empty lines, and back: the editor holds
// at most ten lines.
std::vector<std::string> DescriptionLines(const TOptionSet& options);
constexpr size_t DescriptionLineCount = 10;
inline const char* const DescriptionTooLongMessage = "The description holds at most 10 lines.";
std::optional<std::string> SetDescriptionLines(TOptionSet& options, const std::vector<std::string>& lines);

} // namespace zandrel::management
