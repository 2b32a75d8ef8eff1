/*
 * Converts between turbo bar position and cycles per tick, clamping both. The default position 152
 * gives 5380 div 137 = 39, and 39 − 20 + 1 = 20 cycles; 20 cycles map back to 152.
 */
#include "workbench/simulation/TurboSpeed.h"

#include <algorithm>

namespace zandrel::workbench {

int32_t TurboCyclesPerTick(int position)
{
    const int p = std::clamp(position, TurboBarMin, TurboBarMax);
    return (TurboBarMax * TurboBarMin) / (TurboBarMax - p + TurboBarMin) - TurboBarMin + 1;
}

int TurboBarPosition(int32_t cyclesPerTick)
{
    const int32_t n = std::clamp<int32_t>(cyclesPerTick, 1, MaxCyclesPerTick);
    return TurboBarMax + TurboBarMin - (TurboBarMax * TurboBarMin) / (n + TurboBarMin - 1);
}

std::string TurboSpeedHint(int32_t cyclesPerTick)
{
    return "Adjust donkey speed by moving carrot (" + std::to_string(cyclesPerTick) + ")";
}

} // namespace zandrel::workbench
