#pragma once
// The progress line of a headless run: simulations done of the total, the rate so
// far and the time the rest will take at that rate; with a sequential test, where its
// statistic stands between the bounds.
#include "tournament/Sprt.h"

#include <cstdint>
#include <string>

namespace zandrel {

// "12/168 simulations  3.4/s  about 46 s left"; before the first simulation is done
// there is no rate to tell, and the line ends after the total.
std::string ProgressText(int32_t done, int32_t total, double seconds);

// What a sequential test adds to the line: "LLR 1.23 in [-2.94, 2.94]".
std::string SprtProgressText(double llr, const TSprtPlan& plan);

} // namespace zandrel
