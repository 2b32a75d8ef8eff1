#pragma once
// Whole-file reads and all-or-nothing writes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// What a file is read as. Each kind has a size no sane file of it exceeds, so a
// crafted or mistaken file (a device, a huge file) is refused before it is read.
enum class TFileKind { Source, Compiled, OptionSet, ProgramList, StartPositions, Journal, Replay, Text };

// A compiled program for ".zbi" in any case, a program source otherwise.
TFileKind ProgramFileKind(const std::filesystem::path& path);

// The largest file of the kind that is read, in bytes.
std::uintmax_t MaxFileBytes(TFileKind kind);

// The file's bytes. Only regular files no larger than the kind allows are read;
// anything else throws std::runtime_error: "Cannot open file <path>" when it is
// missing or unreadable, "Cannot open file <path>: <reason>" when it is a folder, a
// device or a pipe, or too large.
std::string ReadFileBytes(const std::filesystem::path& path, TFileKind kind);

// The file's lines (see SplitLines); same errors as ReadFileBytes.
std::vector<std::string> ReadFileLines(const std::filesystem::path& path, TFileKind kind);

// Writes the bytes to a temporary file beside the target and renames it over the
// target, so readers see the old file or the new one, never a half-written one.
// Returns false (leaving the target untouched) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace zandrel
