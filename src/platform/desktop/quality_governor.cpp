/*
 * Lowers the drawn level by one step each time a window's median frame time exceeds the budget,
 * and does not step back up until the chosen level changes.
 */
#include "platform/desktop/quality_governor.h"

#include <algorithm>

namespace engine {

QualityGovernor::QualityGovernor(int levels, double budgetSeconds)
    : levels_(std::max(levels, 1)), budget_(budgetSeconds) {}

int QualityGovernor::drawnLevel(int chosenLevel) const {
    // With 3 levels, a choice of 0 may sink to 1, while 1 and 2 stay as chosen.
    const int floorLevel = std::max(chosenLevel, std::min(1, levels_ - 1));
    return std::min(chosenLevel + stepsDown_, floorLevel);
}

void QualityGovernor::addFrame(double seconds, int chosenLevel) {
    if (chosenLevel != lastChosen_) {
        // A new choice is measured afresh.
        lastChosen_ = chosenLevel;
        stepsDown_ = 0;
        frames_.restart();
    }
    const std::optional<double> median = frames_.add(seconds);
    if (!median || *median <= budget_) return;
    const int before = drawnLevel(chosenLevel);
    ++stepsDown_;
    if (drawnLevel(chosenLevel) == before)
        --stepsDown_; // already at the floor
    else
        frames_.settle();
}

} // namespace engine
