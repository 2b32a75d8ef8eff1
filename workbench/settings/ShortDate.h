#pragma once
// Calendar dates as the settings file keeps them. The format is ISO "YYYY-MM-DD":
// the same on every machine and locale, so a settings file moves between them.
#include <optional>
#include <string>
#include <string_view>

namespace zandrel::workbench {

struct TDate {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    bool operator==(const TDate&) const = default;
};

TDate Today();
std::string FormatShortDate(const TDate& date);
// Nothing unless the text is a valid calendar date in that format.
std::optional<TDate> ParseShortDate(std::string_view text);

} // namespace zandrel::workbench
