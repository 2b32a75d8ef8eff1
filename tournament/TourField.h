#pragma once
// The programs of a tournament run, each read and assembled once under the run's
// option set, as the tournament window adds them: a program that fails to load is
// reported and left out, the others are kept in their order. Every simulation of
// the run loads copies of these programs; they are only read while the run plays,
// so any number of threads may share a field.
#include "core/OptionSet.h"
#include "core/Program.h"
#include "core/Random.h"
#include "engine/RoboSim.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zandrel {

// The message shown for a program that could not be added: for an assembly error the
// window's text with the line number and the error's message; for any other failure
// (unreadable file, refused program) the failure's own message after the path.
std::string LoadRefusalText(const std::string& path, const std::exception& error);

class TTourField {
public:
    using RefusalReport = std::function<void(const std::string& path, const std::string& message)>;

    TTourField(const TOptionSet& options, const std::vector<std::string>& files, const RefusalReport& refused);
    TTourField(const TTourField&) = delete;
    TTourField& operator=(const TTourField&) = delete;

    const TOptionSet& Options() const { return OptionSet; }
    int32_t Count() const { return static_cast<int32_t>(Loaded.size()); }
    // The program as it was loaded into a fresh simulation.
    const TProgram& Program(int32_t index) const { return Loaded[static_cast<size_t>(index)]->Program(0); }
    // File paths as given and program names, in field order.
    std::vector<std::string> Files() const;
    std::vector<std::string> Names() const;

private:
    TOptionSet OptionSet;
    // Draws of the loading simulations (colours, IDs); no simulation of the run uses them.
    TRandom LoadRandom;
    std::vector<std::unique_ptr<TRoboSim>> Loaded;
};

} // namespace zandrel
