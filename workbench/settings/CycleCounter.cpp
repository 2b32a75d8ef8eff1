/*
 * Keeps and formats the cycle total held as millions plus a remainder below a million. Normalized
 * folds both parts into one 64-bit total, clamps it and splits it again. CycleCountNumber joins
 * the parts into one digit string, padding the remainder to six digits, and GroupThousands puts
 * commas in it every three digits from the right.
 */
#include "workbench/settings/CycleCounter.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace zandrel::workbench {
namespace {

constexpr int32_t OneMillion = 1'000'000;

std::string GroupThousands(const std::string& digits)
{
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // For "1234567" (7 digits) commas go before index 1 (6 left) and index 4 (3 left):
        // "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

TCycleCounter TCycleCounter::Normalized(int64_t millions, int64_t sixDigits)
{
    // Hand-edited files may hold anything; keep the two parts in their ranges.
    const int64_t total = std::max<int64_t>(millions, 0) * OneMillion + std::max<int64_t>(sixDigits, 0);
    // Capping at INT32_MAX millions keeps the millions part within int32_t, and the remainder is 0
    // at the cap.
    const int64_t limit = int64_t{INT32_MAX} * OneMillion;
    const int64_t clamped = std::min(total, limit);
    return {static_cast<int32_t>(clamped / OneMillion), static_cast<int32_t>(clamped % OneMillion)};
}

void TCycleCounter::Increment()
{
    // SixDigits stays within 0..999999 when it starts there.
    if (++SixDigits >= OneMillion) {
        SixDigits = 0;
        ++Millions;
    }
}

std::string CycleCountNumber(const TCycleCounter& counter)
{
    // Without millions the remainder is not padded: 42 shows as "42", not "000042".
    const std::string digits = counter.Millions == 0
        ? fmt::format("{}", counter.SixDigits)
        : fmt::format("{}{:06d}", counter.Millions, counter.SixDigits);
    return GroupThousands(digits);
}

std::string CycleCountText(const TCycleCounter& counter, std::string_view firstUse)
{
    return CycleCountNumber(counter) + " simulation cycles have been executed since " + std::string(firstUse);
}

} // namespace zandrel::workbench
