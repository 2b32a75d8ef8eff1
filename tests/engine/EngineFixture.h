#pragma once
// A simulation with its own generator, fed with small programs written as source
// text, that records every notification it makes.
#include "engine/RoboSim.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zandrel::test {

struct TEvent {
    int32_t Cycle;
    std::string Kind; // "fatal", "data_hunger", "elim", "win", "none_left", "timeout", "removed"
    int32_t Program;  // -1 where none applies
    int32_t Code;     // 0 where none applies
    bool operator==(const TEvent&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TEvent& event);

// Cycle counts in the tests follow from the default durations: a program's first
// instruction is fetched in cycle 1, and one fetched in cycle c is carried out in cycle
// c + its duration (durSet = 5, durDiv = 6, durMove = 18, ...), when the next is fetched.
class EngineTest : public testing::Test {
protected:
    EngineTest();

    // Writes the text into a file of this test's folder and returns its path.
    std::string WriteFile(const std::string& name, std::string_view text);
    // Loads the source as the next program; its first robot is moved to (x, y) and
    // faces `direction`.
    TRobot& Load(std::string_view source, int32_t x = 0, int32_t y = 0, uint8_t direction = 1);
    void Cycles(int count);
    // Events of one kind (or all), in order.
    std::vector<TEvent> EventsOf(std::string_view kind = {}) const;

    TRandom Random{0};
    TRoboSim Sim{Random};
    std::vector<TEvent> Events;
    TScratchDir Folder;
};

} // namespace zandrel::test
