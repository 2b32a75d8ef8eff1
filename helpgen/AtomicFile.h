#pragma once
// Files written whole or not at all.
#include <string>
#include <string_view>

namespace zandrel::helpgen {

// Writes the bytes to a new file beside the target and renames it over the target,
// so the target holds its old contents or the new ones, never a part. The new file
// has no name until it is complete, where the file system allows; temporary files
// that killed writers left beside the target are removed first. False, with the
// target untouched and no file left behind, when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

} // namespace zandrel::helpgen
