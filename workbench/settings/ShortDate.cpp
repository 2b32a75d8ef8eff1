/*
 * Converts TDate to and from the fixed YYYY-MM-DD text and reads today's local date.
 * ParseShortDate first checks the shape character by character, then parses the three numbers, and
 * finally lets std::chrono reject days that do not exist.
 */
#include "workbench/settings/ShortDate.h"

#include "core/Text.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>

namespace zandrel::workbench {

TDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct instead of a shared one; tm_year counts from 1900 and
    // tm_mon from 0, hence the corrections.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string FormatShortDate(const TDate& date)
{
    // Fields are zero-padded, so month 3 is written as "03" and the text is always 10 characters
    // for years 0..9999.
    return fmt::format("{:04d}-{:02d}-{:02d}", date.Year, date.Month, date.Day);
}

std::optional<TDate> ParseShortDate(std::string_view text)
{
    const std::string trimmed = Trim(text);
    // Surrounding blanks are allowed; the remaining text must be exactly 10 characters.
    if (trimmed.size() != 10)
        return std::nullopt;
    for (size_t i = 0; i < trimmed.size(); ++i) {
        // Positions 4 and 7 must be '-' and every other position a digit, so signs and spaces
        // inside are rejected.
        const bool isSeparator = i == 4 || i == 7;
        if (isSeparator ? trimmed[i] != '-' : (trimmed[i] < '0' || trimmed[i] > '9'))
            return std::nullopt;
    }
    const auto year = ParseInt32(std::string_view(trimmed).substr(0, 4));
    const auto month = ParseInt32(std::string_view(trimmed).substr(5, 2));
    const auto day = ParseInt32(std::string_view(trimmed).substr(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // Rejects month 13, a 31st in a 30-day month and 29 February outside leap years.
    if (!date.ok())
        return std::nullopt;
    return TDate{*year, *month, *day};
}

} // namespace zandrel::workbench
