/*
 * Turns a parsed parameter section into a request and works out the template and database paths
 * from it.
 */
#include "helpgen/Request.h"

#include "helpgen/Paths.h"

namespace zandrel::helpgen {

TRequest MakeRequest(const TIniSection& query, bool fromWeb)
{
    return {query.Value("dir"), query.Value("sub"), query.Value("eintrag"),
            query.Value("form"), query.Value("ini"), query.Value("out"), fromWeb};
}

TPageFiles PageFiles(const TRequest& request, const std::string& baseDir)
{
    TPageFiles files;
    // No separator is added: baseDir "/p/" with Dir "t" gives "/p/t", so Form "x" becomes
    // "/p/t/x.tmpl".
    files.TemplateDir = baseDir + request.Dir;
    files.Template = JoinPath(files.TemplateDir, request.Form + ".tmpl");
    // A named ini is taken from baseDir unless it is absolute.
    files.Database = request.Ini.empty() ? JoinPath(files.TemplateDir, "daten.ini") : ResolvePath(baseDir, request.Ini);
    return files;
}

} // namespace zandrel::helpgen
