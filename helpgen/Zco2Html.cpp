#include "helpgen/Zco2Html.h"

#include "helpgen/AtomicFile.h"
#include "helpgen/CaseRules.h"
#include "helpgen/HtmlEscape.h"
#include "helpgen/IniReader.h"
#include "helpgen/Messages.h"
#include "helpgen/PathContext.h"
#include "helpgen/Paths.h"
#include "helpgen/Query.h"
#include "helpgen/Template.h"

#include <optional>
#include <ostream>

namespace zandrel::helpgen {
namespace {

bool IsHelpRequest(const std::string& argument)
{
    const std::string lower = ToLower1252(argument);
    return lower == "h" || lower == "-h" || lower == "/h";
}

// A path as a message names it: a web request sees it relative to the program
// folder and HTML-escaped, never where the server keeps its files.
std::string ShownPath(const TRequest& request, const std::string& baseDir, const std::string& path)
{
    return request.FromWeb ? HtmlEscaped(RelativeToFolder(baseDir, path)) : path;
}

TIniDatabase LoadDatabase(const std::string& path, const std::string& shownPath, std::ostream& err)
{
    TIniDatabase database;
    if (!LoadIni(database, path))
        err << CannotOpenIniMessage(shownPath);
    return database;
}

// A missing template leaves an existing output file as it was: an empty page is no result.
std::optional<std::string> Render(const std::string& templatePath, const std::string& shownPath,
                                  const TIniSection& section, const TPathContext& context, std::ostream& out)
{
    auto result = RenderTemplate(templatePath, &section, &context);
    if (!result)
        out << PlainTextHeader << CannotOpenTemplateMessage(shownPath);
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

void MakePage(const TRequest& request, const TPageFiles& files, const std::string& baseDir, std::ostream& out,
              std::ostream& err)
{
    TPathContext context = MakePathContext(request.Dir, request.Sub, baseDir);
    context.HtmlEscapeRequestValues = request.FromWeb;
    const std::string shownTemplate = ShownPath(request, baseDir, files.Template);
    const TIniDatabase database = LoadDatabase(files.Database, ShownPath(request, baseDir, files.Database), err);
    if (!request.Ini.empty()) {
        const TIniSection merged = MergeSections(database, request.Eintrag);
        if (const auto result = Render(files.Template, shownTemplate, merged, context, out))
            Deliver(*result, request, baseDir, out, err);
        return;
    }
    // Without a database of its own the page comes from the template folder's
    // "daten.ini", one section named by eintrag, and always to standard output.
    const std::string fullName = "[" + request.Eintrag + "]";
    const TIniSection empty(fullName);
    const TIniSection* section = database.FindByFullName(fullName);
    if (const auto result = Render(files.Template, shownTemplate, section ? *section : empty, context, out))
        out << *result;
}

// Answers with a page of its own, or with a refusal when the request would leave the
// program folder; command-line words play no part.
int AnswerWebRequest(const TCgiEnvironment& environment, const std::string& baseDir, std::ostream& out,
                     std::ostream& err)
{
    const TRequest request = MakeRequest(ParseQuery(environment.QueryString ? environment.QueryString : ""), true);
    const TPageFiles files = PageFiles(request, baseDir);
    if (const auto refused = FirstEscapingParameter(request, files, baseDir)) {
        out << PlainTextHeader << RefusedPathMessage(*refused);
        return 1;
    }
    out << CgiHeader;
    out.flush();
    MakePage(request, files, baseDir, out, err);
    return 0;
}

} // namespace

int RunZco2Html(const std::vector<std::string>& args, const TCgiEnvironment& environment, std::ostream& out,
                std::ostream& err)
{
    const std::string baseDir = BaseDir(args.empty() ? std::string() : args[0]);
    if (IsCgiRequest(args.size(), environment))
        return AnswerWebRequest(environment, baseDir, out, err);
    if (args.size() < 2) {
        err << NoParametersMessage;
        return -1;
    }
    if (IsHelpRequest(args[1])) {
        out << UsageText;
        return 0;
    }
    const TRequest request = MakeRequest(ParseQuery(args[1]), false);
    out.flush();
    MakePage(request, PageFiles(request, baseDir), baseDir, out, err);
    return 0;
}

} // namespace zandrel::helpgen
