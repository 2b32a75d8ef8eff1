// zandrel options [FILE.zco] [--json] [--strict]: shows an option set as the engine will use
// it and warns about what it cannot use or does not know.
#include "cli/Command.h"
#include "core/FileIo.h"
#include "core/OptionFileCheck.h"
#include "core/OptionSet.h"
#include "core/Text.h"

#include <iostream>
#include <nlohmann/json.hpp>

namespace zandrel::cli {
namespace {

nlohmann::ordered_json OptionSetJson(const TOptionSet& options)
{
    nlohmann::ordered_json json;
    for (const TOptionKey& key : OptionKeys()) {
        if (key.Type == TOptionKey::TKind::String)
            json[key.Key] = Utf8From1252(OptionValueText(options, key)); // JSON must be UTF-8
        else
            json[key.Key] = std::stoll(OptionValueText(options, key));
    }
    return json;
}

// Every warning goes to standard error; returns how many there were.
int PrintWarnings(const std::string& fileName, const TOptionSet& options)
{
    int count = 0;
    if (!fileName.empty())
        for (const TFileWarning& warning : OptionFileWarnings(fileName)) {
            std::cerr << "warning: " << fileName << ":" << warning.Line << ": " << warning.Text << "\n";
            ++count;
        }
    for (const std::string& warning : OptionSetWarnings(options)) {
        std::cerr << "warning: " << (fileName.empty() ? std::string() : fileName + ": ") << warning << "\n";
        ++count;
    }
    return count;
}

// A file that exists but cannot be read is refused; a missing file loads as defaults
// (as the rules say), which is almost never what a user checking a rule file wants,
// so that is refused as well. With `strict`, a file with warnings is refused after
// the values are shown.
int ShowOptions(const std::string& fileName, bool json, bool strict)
{
    TOptionSet options;
    if (!fileName.empty()) {
        try {
            ReadFileBytes(fileName, TFileKind::OptionSet); // missing, unreadable and folders: "Cannot open file ..."
        } catch (const std::runtime_error& e) {
            std::cerr << e.what() << "\n";
            return ExitRefused;
        }
        options.LoadFromFile(fileName);
    }
    const int warnings = PrintWarnings(fileName, options);
    if (json)
        std::cout << OptionSetJson(options).dump(2) << "\n";
    else
        for (const TOptionKey& key : OptionKeys())
            std::cout << key.Key << "=" << OptionValueText(options, key) << "\n";
    return strict && warnings > 0 ? ExitRefused : ExitOk;
}

const TCommandRegistration Registration(10, [](CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("options", "Print every value of an option set as loaded (defaults without FILE)");
    auto fileName = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto strict = std::make_shared<bool>(false);
    command->add_option("FILE", *fileName, "option set file (.zco)");
    command->add_flag("--json", *json, "print one JSON object keyed by INI key");
    command->add_flag("--strict", *strict, "exit 1 when there is any warning");
    command->callback([&exitCode, fileName, json, strict] { exitCode = ShowOptions(*fileName, *json, *strict); });
});

} // namespace
} // namespace zandrel::cli
