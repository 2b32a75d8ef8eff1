// zandrel convert FILE.zrb [-o OUT.zbi] [--options SET.zco]
// Writes a program as a compiled file, the way the program selection window converts:
// the file is loaded into a simulation with every load check, then saved.
#include "cli/Command.h"
#include "cli/OptionSetFile.h"
#include "core/CompiledFile.h"
#include "engine/RoboSim.h"

#include <filesystem>
#include <iostream>

namespace zandrel::cli {
namespace {

struct TConvertRequest {
    std::string Input;
    std::string Output;
    std::string OptionsFile;
};

std::string DefaultOutput(const std::string& input)
{
    return std::filesystem::path(input).replace_extension(".zbi").string();
}

int Convert(const TConvertRequest& request)
{
    // Program IDs drawn while loading mean nothing here, so the process generator is left alone.
    TRandom random;
    TRoboSim sim(random);
    try {
        if (!request.OptionsFile.empty())
            LoadOptionSetFile(sim.OptionSet, request.OptionsFile);
        sim.LoadProgram(request.Input);
        const std::string output = request.Output.empty() ? DefaultOutput(request.Input) : request.Output;
        SaveCompiled(sim.Program(0), output);
        std::cout << output << "\n";
        return ExitOk;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return ExitRefused;
    }
}

const TCommandRegistration Registration(30, [](CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("convert", "Write a program as a compiled file (.zbi) that hides its code");
    auto request = std::make_shared<TConvertRequest>();
    command->add_option("FILE", request->Input, "program source file (.zrb)")->required();
    command->add_option("-o", request->Output, "compiled file to write (default: FILE with the extension .zbi)");
    command->add_option("--options", request->OptionsFile, "option set file (.zco); defaults without it");
    command->callback([&exitCode, request] { exitCode = Convert(*request); });
});

} // namespace
} // namespace zandrel::cli
