#pragma once
// The report of `zandrel run`: one JSON object whose keys and meanings scripts rely on,
// and a short text form for people.
#include "engine/SimulationRun.h"

#include <nlohmann/json.hpp>
#include <string>

namespace zandrel {

struct ReportParts {
    bool Events = false; // the "events" list
    bool Dump = false;   // the "robots" list, every robot's full state
};

nlohmann::ordered_json RunReportJson(const TRoboSim& sim, const RunResult& result, ReportParts parts);
std::string RunReportText(const TRoboSim& sim, const RunResult& result, ReportParts parts);

} // namespace zandrel
