// Checks that a scene's pressable widgets are big enough for a finger.
#pragma once

#include <string>
#include <vector>

namespace engine {

class World;

struct TouchTargetProblem {
    std::string path; // the widget's object path
    float width = 0;  // reference pixels
    float height = 0;
};

/// Every active button, hold button, dropdown, slider and wheel smaller than `minPx` in
/// either direction at its canvas's reference resolution.
std::vector<TouchTargetProblem> findSmallTouchTargets(const World& world, float minPx = 48);

} // namespace engine
