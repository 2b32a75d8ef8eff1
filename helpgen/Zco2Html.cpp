#include "helpgen/Zco2Html.h"

#include "helpgen/AtomicFile.h"
#include "helpgen/CaseRules.h"
#include "helpgen/IniReader.h"
#include "helpgen/Messages.h"
#include "helpgen/PathContext.h"
#include "helpgen/Paths.h"
#include "helpgen/Query.h"
#include "helpgen/Template.h"

#include <array>
#include <optional>
#include <ostream>

namespace zandrel::helpgen {
namespace {

struct TRequest {
    std::string Dir;
    std::string Sub;
    std::string Eintrag;
    std::string Form;
    std::string Ini;
    std::string Out;
    bool FromWeb = false; // parameters from QUERY_STRING: results never go to files
};

TRequest MakeRequest(const TIniSection& query, bool fromWeb)
{
    return {query.Value("dir"), query.Value("sub"), query.Value("eintrag"),
            query.Value("form"), query.Value("ini"), query.Value("out"), fromWeb};
}

// A web request may only name files below the program's folder.
std::optional<std::string> FirstEscapingPath(const TRequest& request)
{
    const std::array<std::pair<const char*, const std::string*>, 4> paths{{
        {"dir", &request.Dir}, {"sub", &request.Sub}, {"form", &request.Form}, {"ini", &request.Ini}}};
    for (const auto& [name, value] : paths) {
        if (!StaysInsideFolder(*value))
            return name;
    }
    return std::nullopt;
}

bool IsHelpRequest(const std::string& argument)
{
    const std::string lower = ToLower1252(argument);
    return lower == "h" || lower == "-h" || lower == "/h";
}

TIniDatabase LoadDatabase(const std::string& path, std::ostream& err)
{
    TIniDatabase database;
    if (!LoadIni(database, path))
        err << CannotOpenIniMessage(path);
    return database;
}

// A missing template leaves an existing output file as it was: an empty page is no result.
std::optional<std::string> Render(const std::string& templatePath, const TIniSection& section,
                                  const TPathContext& context, std::ostream& out)
{
    auto result = RenderTemplate(templatePath, &section, &context);
    if (!result)
        out << PlainTextHeader << CannotOpenTemplateMessage(templatePath);
    return result;
}

void Deliver(const std::string& result, const TRequest& request, const std::string& baseDir, std::ostream& out,
             std::ostream& err)
{
    if (request.Out.empty() || request.FromWeb) {
        out << result;
        return;
    }
    if (!WriteFileAtomically(ResolvePath(baseDir, request.Out), result))
        err << CannotOpenOutputMessage(request.Out);
}

void MakePage(const TRequest& request, const std::string& baseDir, std::ostream& out, std::ostream& err)
{
    const TPathContext context = MakePathContext(request.Dir, request.Sub, baseDir);
    const std::string templatePath = JoinPath(context.TemplateDir, request.Form + ".tmpl");
    if (!request.Ini.empty()) {
        const TIniDatabase database = LoadDatabase(ResolvePath(baseDir, request.Ini), err);
        const TIniSection merged = MergeSections(database, request.Eintrag);
        if (const auto result = Render(templatePath, merged, context, out))
            Deliver(*result, request, baseDir, out, err);
        return;
    }
    // Without a database of its own the page comes from the template folder's
    // "daten.ini", one section named by eintrag, and always to standard output.
    const TIniDatabase database = LoadDatabase(JoinPath(context.TemplateDir, "daten.ini"), err);
    const std::string fullName = "[" + request.Eintrag + "]";
    const TIniSection empty(fullName);
    const TIniSection* section = database.FindByFullName(fullName);
    if (const auto result = Render(templatePath, section ? *section : empty, context, out))
        out << *result;
}

} // namespace

int RunZco2Html(const std::vector<std::string>& args, const char* queryString, std::ostream& out,
                std::ostream& err)
{
    const std::string baseDir = BaseDir(args.empty() ? std::string() : args[0]);
    TRequest request;
    if (args.size() < 2) {
        if (!queryString) {
            err << NoParametersMessage;
            return -1;
        }
        request = MakeRequest(ParseQuery(queryString), true);
        if (const auto refused = FirstEscapingPath(request)) {
            out << PlainTextHeader << RefusedPathMessage(*refused);
            return 1;
        }
        out << CgiHeader;
    } else {
        if (IsHelpRequest(args[1])) {
            out << UsageText;
            return 0;
        }
        request = MakeRequest(ParseQuery(args[1]), false);
    }
    out.flush();
    MakePage(request, baseDir, out, err);
    return 0;
}

} // namespace zandrel::helpgen
