#pragma once
// What `run` prints, and `replay` prints the same.
#include "engine/RunReport.h"

#include <iostream>

namespace zandrel::cli {

inline void PrintRunReport(const TRoboSim& sim, const TRunResult& result, bool json, TReportParts parts)
{
    if (json)
        std::cout << RunReportJson(sim, result, parts).dump() << "\n";
    else
        std::cout << RunReportText(sim, result, parts);
}

} // namespace zandrel::cli
