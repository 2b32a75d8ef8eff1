// libFuzzer harness for the parts of zco2html that take outside text: the parameter
// string, the INI reader and the line expansion. The input holds up to three parts
// separated by NUL bytes: a parameter string, INI text, template text.
#include "helpgen/ExpandLine.h"
#include "helpgen/IniReader.h"
#include "helpgen/PathContext.h"
#include "helpgen/Query.h"
#include "helpgen/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

std::string_view TakePart(std::string_view& input)
{
    const size_t end = input.find('\0');
    const std::string_view part = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zandrel::helpgen;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const TIniSection query = ParseQuery(TakePart(input));
    TIniDatabase database;
    ParseIni(database, TakePart(input));
    const TIniSection merged = MergeSections(database, query.Value("eintrag"));
    const TPathContext context = MakePathContext(query.Value("dir"), query.Value("sub"), "/base/");
    size_t nestedAllowance = NestedExpansionAllowance;
    for (std::string_view rest = input; !rest.empty();)
        ExpandLine(TakeLine(rest), &merged, &context, nestedAllowance);
    return 0;
}
