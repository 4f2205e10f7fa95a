// The save format: every key the game keeps in the preference store, by the names the
// store holds them under. Level track and difficulty track keys never mix;
// "levelNumber" and "LevelNumber" are two different keys.
#pragma once

#include <string>

namespace game::keys {

// Cash and economy.
inline constexpr const char* PLAYER_CASH = "PLAYER_CASH";
inline constexpr const char* TotalScore = "TotalScore";
inline constexpr const char* HighScore = "HighScore";
inline constexpr const char* HealthBoxes = "HealthBoxes";
inline constexpr const char* TotalGernades = "TotalGernades";
inline constexpr const char* Health = "Health";
inline constexpr const char* Gernades = "Gernades";
inline constexpr const char* Coins = "Coins";

// Level track.
inline constexpr const char* levelNumber =
    "levelNumber";                            // level index + 1 of the level last started
inline constexpr const char* level = "level"; // level index of the level last started
inline constexpr const char* INCREASE_LEVEL = "INCREASE_LEVEL";
inline constexpr int kTrackLevels = 15;
/// The unlock flag of level index 1 … 14 ("levelTwo" … "levelFifteen"); "" for level
/// index 0 (always open) and for anything out of range.
std::string unlockKeyOfLevelIndex(int levelIndex);

// Difficulty track.
inline constexpr const char* Difficulty = "Difficulty";
inline constexpr const char* EasyLevelUnlock = "EasyLevelUnlock";
inline constexpr const char* MediamLevelUnlock = "MediamLevelUnlock";
inline constexpr const char* HardLevelUnlock = "HardLevelUnlock";
inline constexpr const char* DontRepeate = "DontRepeate";
inline constexpr const char* LevelNumber = "LevelNumber";
inline constexpr const char* PlayerLevel1Once = "PlayerLevel1Once";
inline constexpr const char* GameMode = "GameMode";

// Weapons.
inline constexpr const char* SlectedWeaponIndex = "SlectedWeaponIndex";
inline constexpr const char* UnlockedWeaponIndex = "UnlockedWeaponIndex";
inline constexpr const char* WeponIndex = "WeponIndex";
inline constexpr const char* RepeatOnce = "RepeatOnce";
inline std::string weaponKey(int n) {
    return "Weapon_" + std::to_string(n);
}

// Upgrades; t is the truck number 0 … 3.
inline constexpr const char* firstTime = "firstTime";
inline std::string handlingKey(int t) {
    return "handling" + std::to_string(t);
}
inline std::string accerlarationKey(int t) {
    return "accerlaration" + std::to_string(t);
}
inline std::string powerKey(int t) {
    return "power" + std::to_string(t);
}
inline std::string nitroKey(int t) {
    return "nitro" + std::to_string(t);
}
inline std::string handlingCountKey(int t) {
    return "handling" + std::to_string(t) + "0";
}
inline std::string accerCountKey(int t) {
    return "accer" + std::to_string(t) + "0";
}
inline std::string powerCountKey(int t) {
    return "power" + std::to_string(t) + "0";
}
inline std::string nitroCountKey(int t) {
    return "nitro" + std::to_string(t) + "0";
}
// Slider presets of the workshop (read once at start).
inline constexpr const char* handlingPreset = "handling";
inline constexpr const char* accerlarationPreset = "accerlaration";
inline constexpr const char* powerPreset = "power";
inline constexpr const char* nitroPreset = "nitro";

// Settings.
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";
inline constexpr const char* Quality = "Quality";

// Menu flow, rating, ads.
inline constexpr const char* ShowLevels = "ShowLevels";
inline constexpr const char* rate = "rate";
inline constexpr const char* playerName = "playerName";
inline constexpr const char* AdmobGdpr = "AdmobGdpr";

} // namespace game::keys
