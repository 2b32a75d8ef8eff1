#pragma once
// The report of `zandrel run`: one JSON object whose keys and meanings scripts rely on,
// and a short text form for people.
#include "engine/SimulationRun.h"

#include <nlohmann/json.hpp>
#include <string>

namespace zandrel {

struct TReportParts {
    bool Events = false; // the "events" list
    bool Dump = false;   // the "robots" list, every robot's full state
};

nlohmann::ordered_json RunReportJson(const TRoboSim& sim, const TRunResult& result, TReportParts parts);
std::string RunReportText(const TRoboSim& sim, const TRunResult& result, TReportParts parts);

} // namespace zandrel
