/*
 * Maps a level index of the level track to the preference key of its unlock flag by table lookup.
 */
#include "common/saved_progress.h"

namespace game::keys {

std::string unlockKeyOfLevelIndex(int levelIndex) {
    // Read by level index directly, so the order matters and the table needs kTrackLevels entries;
    // slot 0 only fills the place.
    static const char* const names[] = {"",
                                        "levelTwo",
                                        "levelThree",
                                        "levelFour",
                                        "levelFive",
                                        "levelSix",
                                        "levelSeven",
                                        "levelEight",
                                        "levelNine",
                                        "levelTen",
                                        "levelEleven",
                                        "levelTwelve",
                                        "levelThirteen",
                                        "levelFourteen",
                                        "levelFifteen"};
    // Index 14 still gives "levelFifteen"; 15 is turned away before the table is read.
    if (levelIndex < 1 || levelIndex >= kTrackLevels) return {};
    return names[levelIndex];
}

} // namespace game::keys
