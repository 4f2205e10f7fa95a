#include <gtest/gtest.h>

#include "level_run.h"
#include "play/time_manager.h"

using namespace testing_support;

// Diagnostic: every level, how the bot fares. Not a gate (levels 4-15 wait for missions).
TEST(LevelProbe, DISABLED_AllLevels) {
    for (int lv = 0; lv < 15; ++lv) {
        LevelRun run(lv);
        ASSERT_EQ(run.error, "");
        run.closeObjective();
        const float limit = game::TimeManager::maxTime;
        const Outcome o = run.drive(limit + 5);
        const auto p = run.truck()->transform().position();
        std::printf("level %2d: %-12s left %6.1f of %4.0f s, truck at %7.1f %6.1f %7.1f\n", lv + 1,
                    outcomeName(o), game::TimeManager::maxTime, limit, p.x, p.y, p.z);
    }
}
