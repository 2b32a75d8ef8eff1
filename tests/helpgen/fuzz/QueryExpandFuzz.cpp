// libFuzzer harness for the parts of zco2html that take outside text: the parameter
// string, the INI reader, the line expansion and the answer to a web request. The
// input holds up to three parts separated by NUL bytes: a parameter string, INI
// text, template text.
#include "helpgen/ExpandLine.h"
#include "helpgen/IniReader.h"
#include "helpgen/PathContext.h"
#include "helpgen/Query.h"
#include "helpgen/TextFile.h"
#include "helpgen/Zco2Html.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

std::string_view TakePart(std::string_view& input)
{
    const size_t end = input.find('\0');
    const std::string_view part = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return part;
}

// A program folder with one template that shows every request value, removed when
// the run ends.
class TProgramFolder {
public:
    TProgramFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "zco2html-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        Path = pattern + "/";
        fs::create_directory(Path + "Help");
        std::ofstream(Path + "Help/page.tmpl") << "[dir] [sub] [subUp] [sec] [!sub] [path]\n";
        std::ofstream(Path + "Help/daten.ini") << "[A]\nx=1\n";
    }
    ~TProgramFolder() { fs::remove_all(Path); }

    std::string Path;
};

bool ShowsMarkup(std::string_view text) { return text.find_first_of("<>") != std::string_view::npos; }

// A web request answers without markup from the request and without the server's paths.
void AnswerAsWebRequest(std::string_view query)
{
    static const TProgramFolder folder;
    const std::string queryString(query);
    std::ostringstream out;
    std::ostringstream err;
    zandrel::helpgen::RunZco2Html({folder.Path + "zco2html", "dir=Help&form=page&out=x"},
                                  {"CGI/1.1", queryString.c_str()}, out, err);
    const std::string answer = out.str() + err.str();
    if (ShowsMarkup(answer) || answer.find(folder.Path) != std::string::npos)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zandrel::helpgen;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view queryText = TakePart(input);
    const TIniSection query = ParseQuery(queryText);
    TIniDatabase database;
    ParseIni(database, TakePart(input));
    const TIniSection merged = MergeSections(database, query.Value("eintrag"));
    TPathContext context = MakePathContext(query.Value("dir"), query.Value("sub"), "/base/");
    size_t nestedAllowance = NestedExpansionAllowance;
    for (std::string_view rest = input; !rest.empty();)
        ExpandLine(TakeLine(rest), &merged, &context, nestedAllowance);

    // Request values alone, escaped, can show no markup, however they nest.
    context.HtmlEscapeRequestValues = true;
    const TIniSection requestOnly("[" + query.Value("eintrag") + "]");
    if (ShowsMarkup(ExpandLine("[dir] [sub] [subUp] [sec] [!sub] [!dir]", &requestOnly, &context)))
        std::abort();
    AnswerAsWebRequest(queryText);
    return 0;
}
