/*
 * Converts between the wall clock and the day-count compile time: whole local days since
 * 1899-12-30 plus the time of day as a fraction, and from that count back to a text date.
 */
#include "core/CompileTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <fmt/format.h>

namespace zandrel {
namespace {

using namespace std::chrono;

constexpr sys_days DayZero = sys_days{year{1899} / December / 30};
constexpr double SecondsPerDay = 86400.0;

} // namespace

double CurrentCompileTime()
{
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const sys_days today = sys_days{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                                    day{static_cast<unsigned>(local.tm_mday)}};
    // The sub-second part comes from the epoch count; time zone offsets are whole seconds, so it
    // is the same in local time.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const double timeOfDay = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(millis) / 1000.0;
    // Example: 1899-12-31 at 18:00 local gives 1 + 64800 / 86400 = 1.75.
    return static_cast<double>((today - DayZero).count()) + timeOfDay / SecondsPerDay;
}

std::string CompileTimeText(double days)
{
    // Far outside any real date (or not a number) the value is shown as it stands.
    if (!(std::fabs(days) < 3.0e6))
        return fmt::format("{}", days);
    if (days == 0)
        return "not available";
    // Negative values count the whole days backwards but the time of day forwards.
    const double wholeDays = std::trunc(days);
    // Example: -1.25 gives wholeDays -1 and 21600 seconds, shown as 1899-12-29 06:00:00.
    const auto seconds = static_cast<long>(std::lround(std::fabs(days - wholeDays) * SecondsPerDay));
    // A fraction that rounds to 86400 seconds moves on to the next day at second 0, so 0.9999999
    // shows as 1899-12-31 00:00:00.
    const year_month_day date{DayZero + sys_days::duration{static_cast<long>(wholeDays) + seconds / 86400}};
    const long secondOfDay = seconds % 86400;
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), secondOfDay / 3600,
                       secondOfDay / 60 % 60, secondOfDay % 60);
}

} // namespace zandrel
