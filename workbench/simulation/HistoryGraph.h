#pragma once
// The history graph's arithmetic: when a sample is due and where a program's robot
// count lands in the image.
#include <cstdint>

namespace zandrel::workbench {

constexpr int32_t HistorySampleCycles = 50;

// A sample is due when the cycle counter exceeds the last sample's by more than 50.
constexpr bool HistorySampleDue(int32_t time, int32_t lastHistoryCycle)
{
    return time - lastHistoryCycle > HistorySampleCycles;
}

// The pixel row of a robot count c in an image `height` high: y = round(c / S × H) with
// S = min(board fields, MaxMyBots), y = H drawn at H − 1, row H − y − 1. Counts above S
// stay at the top row.
int HistoryRow(int32_t count, int32_t boardFields, int32_t maxMyBots, int height);

} // namespace zandrel::workbench
