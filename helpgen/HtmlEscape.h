#pragma once
// Text from a web request shown inside an HTML answer.
#include <string>
#include <string_view>

namespace zandrel::helpgen {

// "&", "<", ">", '"' and "'" as character references, so the text can neither open a
// tag nor leave an attribute value; every other byte stays as it is.
std::string HtmlEscaped(std::string_view text);

} // namespace zandrel::helpgen
