/*
 * Loads each program file into a simulation of its own under the run's option set. The programs
 * that load are kept in order, and each failure is reported through the callback with a readable
 * message.
 */
#include "tournament/TourField.h"

#include "core/Errors.h"

namespace zandrel {

std::string LoadRefusalText(const std::string& path, const std::exception& error)
{
    const std::string head = "The program\n" + path + "\n\n";
    // Assembly errors carry a line and an error text of their own; every other exception falls
    // back to what().
    if (const auto* assembly = dynamic_cast<const EAssemblyErr*>(&error))
        return head + "could not be added due to an assembly error in line " + std::to_string(assembly->Line) +
               ": " + "\n" + assembly->ErrorText;
    return head + "could not be added: " + error.what();
}

TTourField::TTourField(const TOptionSet& options, const std::vector<std::string>& files,
                       const RefusalReport& refused)
    : OptionSet(options)
{
    for (const std::string& file : files) {
        auto sim = std::make_unique<TRoboSim>(LoadRandom);
        sim->OptionSet = OptionSet;
        try {
            sim->LoadProgram(file);
        } catch (const std::exception& error) {
            refused(file, LoadRefusalText(file, error));
            // A refused file takes no slot, so field indices count loaded programs only.
            continue;
        }
        Loaded.push_back(std::move(sim));
    }
}

std::vector<std::string> TTourField::Files() const
{
    std::vector<std::string> files;
    for (const auto& sim : Loaded)
        files.push_back(sim->Program(0).FileName);
    return files;
}

std::vector<std::string> TTourField::Names() const
{
    std::vector<std::string> names;
    for (const auto& sim : Loaded)
        names.push_back(sim->Program(0).Name);
    return names;
}

} // namespace zandrel
