#pragma once
// One request to zco2html: its parameters and the files it reads.
#include "helpgen/IniDatabase.h"

#include <string>

namespace zandrel::helpgen {

struct TRequest {
    std::string Dir;
    std::string Sub;
    std::string Eintrag;
    std::string Form;
    std::string Ini;
    std::string Out;
    bool FromWeb = false; // a CGI request: confined to the program folder, never writes files
};

TRequest MakeRequest(const TIniSection& query, bool fromWeb);

// The files a request reads, as paths for the file system's caller (base folder included).
struct TPageFiles {
    std::string TemplateDir;
    std::string Template;
    // The ini file named by the request, or else the template folder's "daten.ini".
    std::string Database;
};

TPageFiles PageFiles(const TRequest& request, const std::string& baseDir);

} // namespace zandrel::helpgen
