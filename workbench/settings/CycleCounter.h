#pragma once
// The workbench's total of simulation cycles ever run, kept as two numbers so that
// the settings file holds it in two 32-bit keys.
#include <cstdint>
#include <string>
#include <string_view>

namespace zandrel::workbench {

struct TCycleCounter {
    int32_t Millions = 0;  // CycleCountMillions
    int32_t SixDigits = 0; // CycleCount6digits, 0..999999

    // The counter for the two values as a file may hold them: negative parts count
    // as 0 and a six-digit part of a million or more carries into the millions.
    static TCycleCounter Normalized(int64_t millions, int64_t sixDigits);

    // One more cycle; 999,999 + 1 rolls over into the millions.
    void Increment();
};

// "1,234,567" for 1 million and 234567.
std::string CycleCountNumber(const TCycleCounter& counter);

// The main window's counter line: the number, then " simulation cycles have been
// executed since " and the date of first use.
std::string CycleCountText(const TCycleCounter& counter, std::string_view firstUse);

} // namespace zandrel::workbench
