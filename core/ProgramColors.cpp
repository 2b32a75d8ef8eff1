/*
 * Returns program colours from the process-wide lookup when one is set, else from the palette.
 */
#include "core/ProgramColors.h"

namespace zandrel {
namespace {

ColorLookup& CurrentLookup()
{
    static ColorLookup lookup;
    return lookup;
}

} // namespace

int32_t ProgramColor(int index)
{
    if (const ColorLookup& lookup = CurrentLookup())
        return lookup(index);
    // Index 17 gives entry 1; -1 gives entry 15.
    return ProgramColors[static_cast<size_t>(index & 15)];
}

void SetProgramColorLookup(ColorLookup lookup)
{
    CurrentLookup() = std::move(lookup);
}

} // namespace zandrel
