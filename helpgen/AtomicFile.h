#pragma once
#include <string>
#include <string_view>

namespace zandrel::helpgen {

// Writes the bytes to a new file beside the target and renames it over the target,
// so the target holds its old contents or the new ones, never a part. False, with
// the target untouched and no file left behind, when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

} // namespace zandrel::helpgen
