/*
 * Turns a program file into the texts of the information panel. The line count, bank count and
 * author come first from scanning the raw lines and are replaced by the loaded program's values
 * when loading succeeded. A compiled file's compile time is rendered by CompileStamp through
 * DateFromDays.
 */
#include "management/ProgramFileInfo.h"

#include "core/Text.h"
#include "management/ProgramDisplayName.h"

#include <cmath>
#include <fmt/format.h>

namespace zandrel::management {
namespace {

// Lines whose first nine characters hold the word, in any case.
bool HasWordNearStart(const std::string& line, std::string_view word)
{
    // The word may sit anywhere in the first nine characters, so "; author X" matches too.
    return LowerCase(std::string_view(line).substr(0, 9)).find(word) != std::string::npos;
}

struct TCivilDate {
    int Year;
    unsigned Month;
    unsigned Day;
};

// The proleptic Gregorian date of a day count from 1970-01-01.
TCivilDate DateFromDays(int64_t days)
{
    // Shifts the count so that day 0 is 0000-03-01, which puts leap days at the end of each year;
    // eras are 400 years of 146097 days. Day 0 traces to dayOfEra 135080, yearOfEra 369, dayOfYear
    // 306 and shiftedMonth 10, giving 1970-01-01.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    // Shifted months run from March as 0 to February as 11, so January and February belong to the
    // next calendar year.
    const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const int64_t year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

} // namespace

std::string CompileStamp(double days)
{
    // The bound keeps days times MsPerDay far inside the int64 range.
    if (days == 0 || !std::isfinite(days) || std::fabs(days) > 3.0e6)
        return "";
    constexpr int64_t MsPerDay = 86400000;
    constexpr int64_t DaysFrom1899To1970 = 25569;
    const auto totalMs = static_cast<int64_t>(std::llround(days * MsPerDay));
    int64_t dayNumber = totalMs / MsPerDay;
    int64_t msOfDay = totalMs % MsPerDay;
    // Integer division rounds toward zero, which leaves a negative remainder for times before
    // 1899-12-30; -0.25 days becomes 18:00:00 on 1899-12-29.
    if (msOfDay < 0) {
        msOfDay += MsPerDay;
        --dayNumber;
    }
    const TCivilDate date = DateFromDays(dayNumber - DaysFrom1899To1970);
    const int64_t seconds = msOfDay / 1000;
    // 25569.5 days gives " 01/01/70 12:00:00"; the year expression yields 0 to 99 even for
    // negative years.
    return fmt::format(" {:02}/{:02}/{:02} {:02}:{:02}:{:02}", date.Day, date.Month, ((date.Year % 100) + 100) % 100,
                       seconds / 3600, seconds / 60 % 60, seconds % 60);
}

TProgramFileInfo DescribeProgramFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                                     uintmax_t sizeInBytes, const TProgram* loaded)
{
    const bool compiled = IsCompiledProgramFile(path);
    TProgramFileInfo info;
    info.FileName = path.filename().string();
    info.Size = compiled ? "binary" : std::to_string(sizeInBytes);
    info.FirstTitle = compiled ? "ZBI version:" : "Lines:";
    info.SecondTitle = compiled ? "Converter:" : "Banks:";
    info.Author = "not available";
    int banks = 0;
    for (const std::string& line : lines) {
        if (HasWordNearStart(line, "author"))
            info.Author = line.size() > 6 ? Trim(std::string_view(line).substr(6)) : "";
        if (HasWordNearStart(line, "bank"))
            ++banks;
    }
    info.FirstValue = std::to_string(lines.size());
    info.SecondValue = std::to_string(banks);
    if (!loaded) {
        // Without a loaded program both counts are replaced by the error text, but the scanned
        // author stays.
        info.FirstValue = info.SecondValue = ErrorInFile;
        return info;
    }
    info.Author = loaded->Author;
    if (compiled) {
        info.FirstValue = loaded->FormatId;
        info.SecondValue = loaded->Creator + CompileStamp(loaded->CompileTime);
    } else {
        // For source files only the bank count is replaced; the line count keeps the scanned
        // value.
        info.SecondValue = std::to_string(loaded->Banks.size());
    }
    return info;
}

} // namespace zandrel::management
