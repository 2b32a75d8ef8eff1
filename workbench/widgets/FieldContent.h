#pragma once
// What stands on one board field, as the board grid draws it. Owners (the simulation
// window, the debugger, the colour page) fill it from whatever they show, so the grid
// needs to know nothing about simulations.
#include <cstdint>
#include <string>
#include <vector>

namespace zandrel::workbench {

// One task's direction wedge, in the colour of the program that owns its bank.
struct TDirectionMark {
    int Direction = 0; // 0 up, 1 right, 2 down, 3 left
    int32_t Color = 0;
};

struct TFieldContent {
    int32_t Background = 0;   // the board colour, or yellow for the selected robot
    int32_t RobotColor = 0;   // the program colour the robot image is shaded in
    int InstrSet = 0;         // 1: dotted circle, 2: solid circle, else none
    int32_t InstrSetColor = 0;
    std::vector<TDirectionMark> Directions;
    bool Alive = true;        // a dead robot is crossed out
    std::string Text;         // the display mode's field text, or empty
};

} // namespace zandrel::workbench
