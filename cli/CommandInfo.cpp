// zandrel info FILE.(zrb|zbi) [--json]
// Shows what a program file tells about itself. A source file is assembled under the
// default option set; a compiled file is read without the load checks, as the program
// selection window reads programs only to show their properties.
#include "assembler/ProgramFromSource.h"
#include "cli/Command.h"
#include "core/CompileTime.h"
#include "core/CompiledFile.h"
#include "core/Text.h"

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

namespace zandrel::cli {
namespace {

// Only the extension decides, compared without regard to case: "a.ZBI" is read as compiled, while
// "a.zbi.bak" (extension ".bak"), ".zrb" or no extension at all is assembled as source.
bool IsCompiledFile(const std::string& fileName)
{
    return EqualsNoCase(std::filesystem::path(fileName).extension().string(), ".zbi");
}

// Turns a header kind code into the word the text output prints; any value other than 1, 2 or 3,
// including 0 and negatives, prints as "empty". The JSON output keeps the number itself.
const char* KindName(int kind)
{
    switch (kind) {
    case 1:
        return "published";
    case 2:
        return "secret";
    case 3:
        return "internal";
    default:
        return "empty";
    }
}

// One reported header entry: Name is spelt as at its first index in the lists, while Value and
// Kind come from looking that name up in the program.
struct THeaderField {
    std::string Name;
    std::string Value;
    int Kind;
};

// Each name once, in the order of the lists, with the value and kind that win.
std::vector<THeaderField> HeaderFields(const TProgram& program)
{
    std::vector<THeaderField> fields;
    // A name is skipped when any earlier entry matches it without regard to case, so "Team" and
    // "TEAM" give one entry, named "Team" if that comes first; the scan is quadratic in the number
    // of fields.
    for (int i = 0; i < program.HeaderCount(); ++i) {
        const std::string name = program.HeaderName(i);
        bool seen = false;
        for (const THeaderField& field : fields)
            seen = seen || EqualsNoCase(field.Name, name);
        if (!seen)
            fields.push_back({name, program.HeaderValue(name), program.HeaderKind(name)});
    }
    return fields;
}

nlohmann::ordered_json InfoJson(const TProgram& program, bool compiled)
{
    // File texts are Windows-1252 bytes; JSON must be UTF-8.
    nlohmann::ordered_json json{{"file", Utf8From1252(program.FileName)},
                                {"name", Utf8From1252(program.Name)},
                                {"author", Utf8From1252(program.Author)},
                                {"country", Utf8From1252(program.Country)}};
    // Format, creator, compile time and language version are only reported for .zbi files; an
    // assembled source reports none of them.
    if (compiled) {
        json["format_id"] = Utf8From1252(program.FormatId);
        json["creator"] = Utf8From1252(program.Creator);
        // Both the raw compile time and its text from CompileTimeText are written, so scripts can
        // use either.
        json["compile_time"] = program.CompileTime;
        json["compiled"] = CompileTimeText(program.CompileTime);
        json["lang_version"] = Utf8From1252(program.LangVersion);
    }
    json["banks"] = program.Banks.size();
    // Set to an empty array before the loop, so a program without header fields gives "headers":
    // [] rather than leaving the key out.
    json["headers"] = nlohmann::ordered_json::array();
    for (const THeaderField& field : HeaderFields(program))
        json["headers"].push_back(
            {{"name", Utf8From1252(field.Name)}, {"value", Utf8From1252(field.Value)}, {"kind", field.Kind}});
    return json;
}

void PrintInfo(const TProgram& program, bool compiled)
{
    // The text output writes the stored bytes as they are, with no conversion to UTF-8, unlike
    // InfoJson.
    std::cout << "File: " << program.FileName << "\n"
              << "Name: " << program.Name << "\n"
              << "Author: " << program.Author << "\n"
              << "Country: " << program.Country << "\n";
    if (compiled)
        std::cout << "Format: " << program.FormatId << "\n"
                  << "Creator: " << program.Creator << "\n"
                  << "Compiled: " << CompileTimeText(program.CompileTime) << "\n"
                  << "Language version: " << program.LangVersion << "\n";
    std::cout << "Banks: " << program.Banks.size() << "\n"
              << "Header fields:\n";
    for (const THeaderField& field : HeaderFields(program))
        std::cout << "  " << field.Name << "=" << field.Value << " (" << KindName(field.Kind) << ")\n";
}

int ShowInfo(const std::string& fileName, bool json)
{
    TRandom random;
    TSimContext sim(random);
    const bool compiled = IsCompiledFile(fileName);
    // Any std::exception from reading, assembling or loading the file ends the command with its
    // message on standard error and ExitRefused.
    try {
        const ProgramPtr program =
            compiled ? CreateFromCompiled(sim, 0, 0, fileName) : CreateFromSource(sim, 0, 0, fileName);
        if (json)
            std::cout << InfoJson(*program, compiled).dump(2) << "\n";
        else
            PrintInfo(*program, compiled);
        return ExitOk;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return ExitRefused;
    }
}

// The registration lambda returns before the command line is parsed, so the parsed values live in
// shared_ptrs that the callback keeps alive. The callback writes exitCode through the reference,
// so the int passed in must still exist when the callback runs.
const TCommandRegistration Registration(35, [](CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("info", "Show a program's name, author, country and header fields");
    auto fileName = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    // FILE is required, so the callback never runs with an empty file name.
    command->add_option("FILE", *fileName, "program file (.zrb or .zbi)")->required();
    command->add_flag("--json", *json, "print one JSON object");
    command->callback([&exitCode, fileName, json] { exitCode = ShowInfo(*fileName, *json); });
});

} // namespace
} // namespace zandrel::cli
