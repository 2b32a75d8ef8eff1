#pragma once
#include <string_view>

namespace zandrel::helpgen {

// "true", "yes", "on", "ja" in any case, or a leading whole number of 1 or more,
// after trimming; everything else is false.
bool IsTrue(std::string_view text);

} // namespace zandrel::helpgen
