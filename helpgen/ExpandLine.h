#pragma once
// Filling one template line: every "[name]" is replaced by the section's value for
// name, by a path value of the run ("[dir]", "[sub]", ...), by the section's own name
// ("[sec]") or by a conditional text ("[key?then:else]"); "[!name]" encodes every "/"
// of the value as "%2f". With the context's HtmlEscapeRequestValues, "[sec]" and the
// path values are HTML-escaped before that.
#include "helpgen/IniDatabase.h"
#include "helpgen/PathContext.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrel::helpgen {

// Bytes that placeholders found inside inserted values may insert, in one line or one
// whole template. A value that names itself would otherwise grow the line without end;
// once the allowance is spent, such placeholders stay as they are.
inline constexpr size_t NestedExpansionAllowance = 64 * 1024;

// The search goes on two characters after the start of each inserted value, so the
// rest of a value is expanded again, and a placeholder right behind a value shorter
// than two characters is passed over. Templates in use rely on exactly this.
std::string ExpandLine(std::string_view line, const TIniSection* section, const TPathContext* context);

// The same, drawing on an allowance that the caller keeps across lines.
std::string ExpandLine(std::string_view line, const TIniSection* section, const TPathContext* context,
                       size_t& nestedAllowance);

} // namespace zandrel::helpgen
