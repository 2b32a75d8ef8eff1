#pragma once
// Reading text files as bytes and cutting them into lines.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel::helpgen {

// The file's bytes, or nothing when it cannot be opened or read. The path is given
// as the caller wrote it; "\" separators are accepted as well as "/".
std::optional<std::string> ReadWholeFile(const std::string& path);

// Cuts the first line off text and returns it with its line feed; a last line
// without one is returned as it is. With a maxLineLength above 0, a longer line is
// cut after that many bytes and its rest comes as the next line.
std::string_view TakeLine(std::string_view& text, size_t maxLineLength = 0);

// Without spaces and tabs at the start and spaces, tabs, CR and LF at the end.
std::string_view TrimBlanks(std::string_view text);

} // namespace zandrel::helpgen
