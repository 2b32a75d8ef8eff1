#pragma once
// The path values of one run that templates can show through built-in names.
#include <string>
#include <string_view>

namespace zandrel::helpgen {

struct TPathContext {
    std::string Sub;
    std::string SubUp;
    std::string Path;
    std::string LastPath;
    std::string ForePath;
    std::string EName;
    std::string TemplateDir;
    std::string Dir;
    // Values that come from a web request ("[sec]" and the path values) are shown
    // HTML-escaped, so a request cannot put markup into the page.
    bool HtmlEscapeRequestValues = false;
};

// sub up to and including its last "/" that stands before its last character;
// "" when there is none.
std::string SubUp(std::string_view sub);

TPathContext MakePathContext(std::string_view dir, std::string_view sub, std::string_view baseDir);

} // namespace zandrel::helpgen
