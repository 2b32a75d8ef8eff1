#pragma once
// Upper and lower case of single-byte Windows-1252 text: the ASCII letters and the
// accented letter pairs of that code page; every other byte is its own case.
#include <string>
#include <string_view>

namespace zandrel::helpgen {

std::string ToLower1252(std::string_view text);

// Same length and equal upper-case forms.
bool EqualsIgnoreCase1252(std::string_view a, std::string_view b);

} // namespace zandrel::helpgen
