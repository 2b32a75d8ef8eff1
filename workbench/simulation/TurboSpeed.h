#pragma once
// Turbo pacing: the track bar position and the cycles one timer tick runs. The bar
// is steep at its top end, so small speeds stay easy to set.
#include <cstdint>
#include <string>

namespace zandrel::workbench {

constexpr int TurboBarMin = 20;
constexpr int TurboBarMax = 269;
constexpr int TurboBarDefault = 152;
constexpr int32_t MaxCyclesPerTick = 250;

// (Max × Min) div (Max − P + Min) − Min + 1; positions outside the bar are taken at
// its nearest end.
int32_t TurboCyclesPerTick(int position);
// The inverse, Max + Min − (Max × Min) div (n + Min − 1); speeds outside 1..250 (a
// hand-edited settings file) are taken at the nearest end, so no division by zero.
int TurboBarPosition(int32_t cyclesPerTick);
// "Adjust donkey speed by moving carrot (n)".
std::string TurboSpeedHint(int32_t cyclesPerTick);

} // namespace zandrel::workbench
