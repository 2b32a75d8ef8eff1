// zandrel asm FILE.zrb [--options SET.zco] [--json]: assembles a program under an
// option set and lists its banks, or reports the first assembly error.
#include "assembler/ProgramFromSource.h"
#include "cli/Command.h"
#include "cli/OptionSetFile.h"
#include "core/Errors.h"
#include "core/InstructionSet.h"
#include "core/Random.h"
#include "core/Text.h"

#include <fmt/format.h>
#include <iostream>
#include <nlohmann/json.hpp>

namespace zandrel::cli {
namespace {

using Json = nlohmann::ordered_json;

// Filled in by CLI11 while it parses; Registration shares it through a shared_ptr, so the callback
// reads the parsed values.
struct TAsmRequest {
    std::string FileName;
    std::string OptionsFile;
    bool Json = false;
};

// "bank N NAME", then per instruction its position, record bytes and text, separated
// by two spaces:  "   3  07 02 0001 0005 0000  Set #1, 5".
void PrintListing(const TProgram& program)
{
    // Banks are printed 1-based as n + 1, and instructions are read through Instr(i) with i from 1
    // to Count().
    for (size_t n = 0; n < program.Banks.size(); ++n) {
        const TBank& bank = *program.Banks[n];
        std::cout << "bank " << n + 1 << " " << bank.Name << "\n";
        for (int32_t i = 1; i <= bank.Count(); ++i)
            std::cout << fmt::format("{:>4}  {}  {}\n", i, InstrToHex(*bank.Instr(i)), InstrToText(*bank.Instr(i)));
    }
}

// Every text passes through Utf8From1252, because nlohmann's dump needs valid UTF-8. ordered_json
// keeps the keys in insertion order. Published lines become an object keyed by name, so a repeated
// name keeps only its last value.
Json ListingJson(const TProgram& program)
{
    Json published = Json::object();
    for (int i = 0; i < program.Published.Count(); ++i)
        published[Utf8From1252(program.Published.NameAt(i))] = Utf8From1252(program.Published.ValueAt(i));
    Json banks = Json::array();
    for (const BankRef& bank : program.Banks) {
        Json instrs = Json::array();
        for (const TInstruction& instr : bank->Instrs)
            instrs.push_back({{"hex", InstrToHex(instr)}, {"text", InstrToText(instr)}});
        banks.push_back({{"name", Utf8From1252(bank->Name)}, {"decl_line", bank->DeclLine}, {"instrs", instrs}});
    }
    return {{"name", Utf8From1252(program.Name)},
            {"author", Utf8From1252(program.Author)},
            {"country", Utf8From1252(program.Country)},
            {"published", published},
            {"banks", banks}};
}

Json ErrorJson(const EAssemblyErr& error)
{
    return {{"error",
             {{"code", error.ErrorCode},
              {"line", error.Line},
              {"path", error.Path},
              {"source", Utf8From1252(error.SourceText)},
              {"message", Utf8From1252(error.what())}}}};
}

int Assemble(const TAsmRequest& request)
{
    // The context draws from the process random generator.
    TSimContext sim(ProcessRandom());
    try {
        // The option set is loaded before assembly, because it decides which features the source
        // may use. Without --options the default values stay.
        if (!request.OptionsFile.empty())
            LoadOptionSetFile(sim.OptionSet, request.OptionsFile);
        const ProgramPtr program = CreateFromSource(sim, 0, 0, request.FileName);
        if (request.Json)
            std::cout << ListingJson(*program).dump(2) << "\n";
        else
            PrintListing(*program);
        return ExitOk;
    } catch (const EAssemblyErr& error) {
        std::cerr << error.what() << "\n";
        if (request.Json)
            std::cout << ErrorJson(error).dump(2) << "\n";
    } catch (const std::runtime_error& error) {
        std::cerr << error.what() << "\n";
    }
    return ExitRefused;
}

const TCommandRegistration Registration(20, [](CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("asm", "Assemble a program source and list its banks");
    auto request = std::make_shared<TAsmRequest>();
    command->add_option("FILE", request->FileName, "program source (.zrb)")->required();
    command->add_option("--options", request->OptionsFile, "option set (.zco); default values without it");
    command->add_flag("--json", request->Json, "print one JSON object");
    // exitCode is captured by reference, so the int that main passes must outlive parsing. The
    // request stays alive through its shared_ptr after the registration lambda returns.
    command->callback([&exitCode, request] { exitCode = Assemble(*request); });
});

} // namespace
} // namespace zandrel::cli
