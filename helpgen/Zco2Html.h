#pragma once
// The zco2html program: one page from one parameter string, taken from the command
// line or, without arguments, from the CGI variable QUERY_STRING.
#include <iosfwd>
#include <string>
#include <vector>

namespace zandrel::helpgen {

// args[0] is the program's own path as started; queryString is nullptr when the
// variable is not set. Returns the exit code.
int RunZco2Html(const std::vector<std::string>& args, const char* queryString, std::ostream& out,
                std::ostream& err);

} // namespace zandrel::helpgen
