#pragma once
// Compile times of compiled program files: local date and time as days since
// 1899-12-30, the time of day as the fraction.
#include <string>

namespace zandrel {

double CurrentCompileTime();
// "2026-12-12 14:05:09"; "not available" for 0, which stands for no compile time.
std::string CompileTimeText(double days);

} // namespace zandrel
