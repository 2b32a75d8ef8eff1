#pragma once
// A whole template filled line by line.
#include "helpgen/IniDatabase.h"
#include "helpgen/PathContext.h"

#include <optional>
#include <string>

namespace zandrel::helpgen {

// Each line of the template, however long, expanded with ExpandLine, the lines
// sharing one allowance for nested expansion; nothing when the template cannot be opened.
std::optional<std::string> RenderTemplate(const std::string& templatePath, const TIniSection* section,
                                          const TPathContext* context);

} // namespace zandrel::helpgen
