#pragma once
// The zco2html program: one page from one parameter string, taken from the command
// line or, in a web request, from the CGI variable QUERY_STRING.
#include "helpgen/CgiRequest.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace zandrel::helpgen {

// args[0] is the program's own path as started. Returns the exit code.
int RunZco2Html(const std::vector<std::string>& args, const TCgiEnvironment& environment, std::ostream& out,
                std::ostream& err);

} // namespace zandrel::helpgen
