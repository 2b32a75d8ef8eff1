#pragma once
// Telling a web request from a local run, and keeping a web request inside the
// program's folder.
#include "helpgen/Request.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel::helpgen {

// What a web server announces through the environment; nullptr for a variable not set.
struct TCgiEnvironment {
    const char* GatewayInterface = nullptr;
    const char* QueryString = nullptr;
};

// A web server sets GATEWAY_INTERFACE for every CGI request, and may pass a query
// without "=" as command-line words as well, so the words cannot tell. Without
// arguments, QUERY_STRING alone still means a web request, as it always has.
// argumentCount counts the program path too.
bool IsCgiRequest(size_t argumentCount, const TCgiEnvironment& environment);

// True when the path, its symbolic links followed as far as it exists, lies inside
// the folder, its links followed too; false for a path through a link to nothing.
// An empty folder is the working folder.
bool ResolvesInsideFolder(std::string_view folder, std::string_view path);

// The first parameter of a web request that leads out of the program folder: written
// absolute or with "..", or naming a file whose resolved path lies outside.
std::optional<std::string> FirstEscapingParameter(const TRequest& request, const TPageFiles& files,
                                                  const std::string& baseDir);

} // namespace zandrel::helpgen
