#pragma once
// How a source line is cleaned before it is interpreted.
#include <string>
#include <string_view>

namespace zandrel {

// Comment removal, tabs to spaces, runs of spaces to one, blanks trimmed from both ends.
// A line that begins with ";name ", ";author " or ";country " is a header line and keeps
// its ";". Works on lines of any length.
std::string NormaliseLine(std::string_view raw);

// The only cleaning a define body line gets when it is read: a comment is cut off, but
// only when its ";" is not the first character.
std::string StripBodyComment(std::string_view raw);

} // namespace zandrel
