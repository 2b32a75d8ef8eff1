#pragma once
// The progress line of a headless run: simulations done of the total, the rate so
// far and the time the rest will take at that rate.
#include <cstdint>
#include <string>

namespace zandrel {

// "12/168 simulations  3.4/s  about 46 s left"; before the first simulation is done
// there is no rate to tell, and the line ends after the total.
std::string ProgressText(int32_t done, int32_t total, double seconds);

} // namespace zandrel
