#pragma once
// Whole-file reads and all-or-nothing writes.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The file's bytes; throws std::runtime_error("Cannot open file <path>") when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// The file's lines (see SplitLines); same error as ReadFileBytes.
std::vector<std::string> ReadFileLines(const std::filesystem::path& path);

// Writes the bytes to a temporary file beside the target and renames it over the
// target, so readers see the old file or the new one, never a half-written one.
// Returns false (leaving the target untouched) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace zandrel
