/*
 * Formats the progress line of a headless run. The remaining time comes from the rate so far, and
 * the sequential test's statistic is shown with its bounds.
 */
#include "tournament/ProgressText.h"

#include <cmath>
#include <fmt/format.h>

namespace zandrel {
namespace {

std::string DurationText(double seconds)
{
    // Rounded up, so 0.2 s shows as "1 s"; 3725 s shows as "1 h 2 min".
    const auto whole = static_cast<int64_t>(std::ceil(seconds));
    if (whole < 60)
        return fmt::format("{} s", whole);
    if (whole < 3600)
        return fmt::format("{} min {} s", whole / 60, whole % 60);
    return fmt::format("{} h {} min", whole / 3600, whole % 3600 / 60);
}

} // namespace

std::string ProgressText(int32_t done, int32_t total, double seconds)
{
    std::string text = fmt::format("{}/{} simulations", done, total);
    if (done <= 0 || seconds <= 0)
        return text;
    const double rate = done / seconds;
    // For example, 12 done in 3.5 s gives a rate of 3.43/s. Of 168, 156 are left, which takes 45.5
    // s and shows as "about 46 s left".
    return text + fmt::format("  {:.1f}/s  about {} left", rate, DurationText((total - done) / rate));
}

std::string SprtProgressText(double llr, const TSprtPlan& plan)
{
    return fmt::format("LLR {:.2f} in [{:.2f}, {:.2f}]", llr, plan.LowerBound(), plan.UpperBound());
}

} // namespace zandrel
