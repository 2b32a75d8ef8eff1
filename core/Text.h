#pragma once
// Small text helpers shared by the language model, the assembler and the tools.
// Text is kept as the bytes of the files (single-byte, Windows-1252); case rules
// follow that code page's letter pairs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

char LowerChar1252(char c);
std::string LowerCase(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Removes characters with codes below 33 (blanks and control characters) from both ends.
std::string Trim(std::string_view text);
// The same, as a view into the text (no copy).
std::string_view TrimView(std::string_view text);

// A decimal integer with an optional sign, nothing else; std::nullopt when the text
// is not one or does not fit into 32 bits.
std::optional<int32_t> ParseInt32(std::string_view text);

// Splits file contents into lines at CR LF, LF or CR; a final line break adds no line.
std::vector<std::string> SplitLines(std::string_view contents);

// Text of the files (Windows-1252 bytes) as UTF-8, as JSON and the screen need it.
std::string Utf8From1252(std::string_view text);

} // namespace zandrel
