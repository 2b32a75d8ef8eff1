// zandrel options [FILE.zco] [--json]: shows an option set as the engine will use it.
#include "cli/Command.h"
#include "core/FileIo.h"
#include "core/OptionSet.h"
#include "core/Text.h"

#include <iostream>
#include <nlohmann/json.hpp>

namespace zandrel::cli {
namespace {

nlohmann::ordered_json OptionSetJson(const TOptionSet& options)
{
    nlohmann::ordered_json json;
    for (const OptionKey& key : OptionKeys()) {
        if (key.Type == OptionKey::Kind::String)
            json[key.Key] = Utf8From1252(OptionValueText(options, key)); // JSON must be UTF-8
        else
            json[key.Key] = std::stoll(OptionValueText(options, key));
    }
    return json;
}

// A file that exists but cannot be read is refused; a missing file loads as defaults
// (as the rules say), which is almost never what a user checking a rule file wants,
// so that is refused as well.
int ShowOptions(const std::string& fileName, bool json)
{
    TOptionSet options;
    if (!fileName.empty()) {
        try {
            ReadFileBytes(fileName); // missing, unreadable and folders: "Cannot open file ..."
        } catch (const std::runtime_error& e) {
            std::cerr << e.what() << "\n";
            return ExitRefused;
        }
        options.LoadFromFile(fileName);
    }
    for (const std::string& warning : OptionSetWarnings(options))
        std::cerr << "warning: " << (fileName.empty() ? std::string() : fileName + ": ") << warning << "\n";
    if (json) {
        std::cout << OptionSetJson(options).dump(2) << "\n";
        return ExitOk;
    }
    for (const OptionKey& key : OptionKeys())
        std::cout << key.Key << "=" << OptionValueText(options, key) << "\n";
    return ExitOk;
}

const CommandRegistration Registration(10, [](CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("options", "Print every value of an option set as loaded (defaults without FILE)");
    auto fileName = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    command->add_option("FILE", *fileName, "option set file (.zco)");
    command->add_flag("--json", *json, "print one JSON object keyed by INI key");
    command->callback([&exitCode, fileName, json] { exitCode = ShowOptions(*fileName, *json); });
});

} // namespace
} // namespace zandrel::cli
