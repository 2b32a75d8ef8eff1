/*
 * Turns a finished run into its report, either as an ordered JSON object or as lines of text. Both
 * forms start with the simulation's time, the outcome, the winner when there is one, #Pub and one
 * entry per program with its latest robot count. TReportParts then adds the recorded events and a
 * full dump of every robot. Small helpers each turn one event, bank, task or robot into JSON, so
 * the robot dump nests banks and tasks inside each robot.
 */
#include "engine/RunReport.h"

#include "core/Text.h"

#include "core/InstructionSet.h"

#include <array>
#include <fmt/format.h>

namespace zandrel {
namespace {

using Json = nlohmann::ordered_json;

// An empty optional becomes JSON null rather than an omitted key, so every event and every report
// carry the same keys; a run without a winner gives "winner": null.
template <class T>
Json OrNull(const std::optional<T>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

// Keys come out in the order written here, since ordered_json keeps insertion order.
Json EventJson(const TRunEvent& event)
{
    return Json{{"cycle", event.Cycle},       {"kind", EventKindName(event.Kind)}, {"program", OrNull(event.Program)},
                {"x", OrNull(event.X)},       {"y", OrNull(event.Y)}, {"code", OrNull(event.Code)}};
}

Json BankJson(const TBank& bank)
{
    // Bank names are converted from Windows-1252 to UTF-8 because JSON strings must be UTF-8.
    return Json{{"count", bank.Count()}, {"owner", bank.Owner}, {"serial", bank.Serial}, {"name", Utf8From1252(bank.Name)}};
}

Json TaskJson(const TRoboTask& task)
{
    return Json{{"bank", task.Bank},
                {"pos", task.InstrPos},
                {"dir", task.Direction},
                {"elapsed", task.Elapsed},
                {"time_needed", task.TimeNeeded},
                {"instr", InstrToText(task.Instr)},
                {"seized", task.Seized},
                {"suspended", task.Suspended},
                {"task_age", task.TaskAge}};
}

Json RobotJson(const TRobot& robot)
{
    // An empty bank slot stays in the list as null, so each bank's array position still matches
    // its slot.
    Json banks = Json::array();
    for (const BankRef& bank : robot.Banks)
        banks.push_back(bank ? BankJson(*bank) : Json(nullptr));
    Json tasks = Json::array();
    for (const TRoboTask& task : robot.Tasks)
        tasks.push_back(TaskJson(task));
    return Json{{"program", robot.Program()},
                {"x", robot.X},
                {"y", robot.Y},
                {"generation", robot.Generation},
                {"instrset", robot.InstrSet},
                {"mobile", robot.Mobile},
                {"active", robot.Active},
                {"age", robot.Age},
                {"alive", robot.Alive()},
                {"vars", robot.Vars},
                {"cur_task", robot.CurTask},
                {"banks", std::move(banks)},
                {"tasks", std::move(tasks)}};
}

std::string EventText(const TRunEvent& event)
{
    // Optional parts are appended only when present; for example a win by program 2 at cycle 120
    // gives "event: cycle 120 win program 2".
    std::string text = fmt::format("event: cycle {} {}", event.Cycle, EventKindName(event.Kind));
    if (event.Program)
        text += fmt::format(" program {}", *event.Program);
    if (event.X)
        text += fmt::format(" at ({}, {})", *event.X, *event.Y);
    if (event.Code)
        text += fmt::format(" code {}", *event.Code);
    return text;
}

std::string RobotText(const TRobot& robot)
{
    // Only the current task is described; at() throws std::out_of_range when CurTask is not a
    // valid index into Tasks.
    const TRoboTask& task = robot.Tasks.at(static_cast<size_t>(robot.CurTask));
    return fmt::format("robot: program {} at ({}, {}) generation {} active {} age {} tasks {} bank {} pos {} {}",
                       robot.Program(), robot.X, robot.Y, robot.Generation, robot.Active, robot.Age,
                       robot.TaskCount(), task.Bank, task.InstrPos, InstrToText(task.Instr));
}

} // namespace

nlohmann::ordered_json RunReportJson(const TRoboSim& sim, const TRunResult& result, TReportParts parts)
{
    Json programs = Json::array();
    // Program indices run from 0, so an entry's array position is its program number.
    for (int32_t p = 0; p < sim.ProgramCount(); ++p) {
        const TProgram& program = sim.Program(p);
        programs.push_back(Json{{"name", Utf8From1252(program.Name)},
                                {"file", Utf8From1252(program.FileName)},
                                {"id", program.ID},
                                {"color", program.Color},
                                {"robots", sim.LastRobotCounts(p)}});
    }
    // The events and robots keys are added after these, so they always come last in the object.
    Json report{{"cycles", sim.Time},
                {"outcome", OutcomeName(result.Outcome)},
                {"winner", OrNull(result.Winner)},
                {"pub", sim.Pub},
                {"programs", std::move(programs)}};
    if (parts.Events) {
        Json events = Json::array();
        for (const TRunEvent& event : result.Events)
            events.push_back(EventJson(event));
        report["events"] = std::move(events);
    }
    if (parts.Dump) {
        Json robots = Json::array();
        for (int32_t i = 0; i < sim.RobotCount(); ++i)
            robots.push_back(RobotJson(sim.Robot(i)));
        report["robots"] = std::move(robots);
    }
    return report;
}

std::string RunReportText(const TRoboSim& sim, const TRunResult& result, TReportParts parts)
{
    // One line per item, each ending in a newline, the last one included.
    std::string text = fmt::format("cycles: {}\noutcome: {}\n", sim.Time, OutcomeName(result.Outcome));
    if (result.Winner)
        text += fmt::format("winner: {} ({})\n", *result.Winner, sim.Program(*result.Winner).Name);
    text += fmt::format("pub: {}\n", sim.Pub);
    for (int32_t p = 0; p < sim.ProgramCount(); ++p)
        text += fmt::format("program {}: {} ({}) robots {} id {}\n", p, sim.Program(p).Name, sim.Program(p).FileName,
                            sim.LastRobotCounts(p), sim.Program(p).ID);
    if (parts.Events)
        for (const TRunEvent& event : result.Events)
            text += EventText(event) + "\n";
    if (parts.Dump)
        for (int32_t i = 0; i < sim.RobotCount(); ++i)
            text += RobotText(sim.Robot(i)) + "\n";
    return text;
}

} // namespace zandrel
