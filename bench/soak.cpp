// The soak: the headless game plays the levels one after another with the route bot for a
// stated time, through the real scenes and a store on disk, and samples the process's
// resident memory after every level. The first round of levels loads each level's content
// once; memory growing after it by more than the allowed share means a leak per level.
//
//   haulroad_soak [--seconds N] [--max-growth PERCENT] [--profile DIR]
//
// Prints one line per level played and a summary; exit 0 when memory stayed within bounds.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "gameplay_level.h"

#include "app/trailer_bot.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/route.h"
#include "play/game_manager.h"
#include "play/player_position_manager.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kLevels = 15;
constexpr int kMaxFramesPerLevel = 60 * 600;

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string outcome() {
    auto* gm = game::GameManager::instance.get();
    auto shown = [](const engine::Ref<engine::GameObject>& o) {
        return o && o->activeInHierarchy();
    };
    if (!gm) return "no level";
    if (shown(gm->levelCompleteMenu)) return "won";
    if (shown(gm->levelFailedMenu)) return "failed";
    if (shown(gm->timesUp)) return "time's up";
    return {};
}

bool number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out >= 0;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 60, maxGrowthPercent = 5;
    std::string profile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--seconds" && hasValue && number(argv[i + 1], seconds)) {
            ++i;
        } else if (a == "--max-growth" && hasValue && number(argv[i + 1], maxGrowthPercent)) {
            ++i;
        } else if (a == "--profile" && hasValue) {
            profile = argv[++i];
        } else {
            std::fprintf(stderr, "usage: haulroad_soak [--seconds N] [--max-growth PERCENT] "
                                 "[--profile DIR]\n");
            return 2;
        }
    }
    const bool ownProfile = profile.empty();
    if (ownProfile)
        profile =
            (std::filesystem::temp_directory_path() / ("haulroad-soak-" + std::to_string(getpid())))
                .string();

    int code = 0;
    {
        engine::World world(bench::gameplayOptions());
        auto prefs = engine::Prefs::open(profile, &world.log());
        bench::prepareWorld(world, *prefs);

        const auto started = std::chrono::steady_clock::now();
        auto elapsed = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
                .count();
        };
        std::vector<long> samples;
        int played = 0, won = 0;
        while (elapsed() < seconds) {
            const int level = played % kLevels;
            // The garage between levels churns the menu scenes as a player's session would.
            if (!world.scenes().loadSceneNow("Garage").empty()) {
                std::fprintf(stderr, "soak: the garage did not load\n");
                return 1;
            }
            for (int i = 0; i < 30; ++i)
                world.frame(kStep);
            game::PlayerPositionManager::currentLevel = level;
            if (const std::string error = world.scenes().loadSceneNow("Gameplay"); !error.empty()) {
                std::fprintf(stderr, "soak: %s\n", error.c_str());
                return 1;
            }
            for (int i = 0; i < 40; ++i)
                world.frame(kStep);
            if (auto* gm = game::GameManager::instance.get()) gm->readForGame();
            app::TowingBot bot; // couples and parks on the trailer levels
            for (int i = 0; i < kMaxFramesPerLevel && outcome().empty(); ++i) {
                if (auto* route = world.findObjectOfType<engine::Route>()) bot.drive(world, *route);
                world.frame(kStep);
            }
            engine::RouteBot::releaseInput(world);
            const std::string result = outcome().empty() ? "unfinished" : outcome();
            won += result == "won";
            ++played;
            samples.push_back(residentKiB());
            // Every level of the first round, then one line a round.
            if (played <= kLevels || level == kLevels - 1) {
                std::printf("level %2d (round %d): %-10s rss %ld KiB  (%.0f s)\n", level + 1,
                            (played - 1) / kLevels + 1, result.c_str(), samples.back(), elapsed());
                std::fflush(stdout);
            }
        }
        // The first round loads every level's content once; growth is judged after it.
        if (samples.size() <= static_cast<std::size_t>(kLevels)) {
            std::printf("soak: %d level(s) played; too short to judge growth (needs more than "
                        "one round of %d)\n",
                        played, kLevels);
        } else {
            auto percent = [](long from, long to) {
                return 100.0 * static_cast<double>(to - from) / static_cast<double>(from);
            };
            const long firstLevel = samples.front();
            const long firstRound = samples[kLevels - 1];
            long peak = firstRound;
            for (std::size_t i = kLevels; i < samples.size(); ++i)
                peak = std::max(peak, samples[i]);
            const double growth = percent(firstRound, peak);
            std::printf("soak: %d levels (%d won) in %.0f s; rss after level 1 %ld KiB, after the "
                        "first round %ld KiB, peak after it %ld KiB, last %ld KiB; growth after "
                        "the first round %.2f %% (allowed %.1f %%), after level 1 %.2f %%\n",
                        played, won, elapsed(), firstLevel, firstRound, peak, samples.back(),
                        growth, maxGrowthPercent, percent(firstLevel, samples.back()));
            if (growth > maxGrowthPercent) code = 1;
        }
    }
    if (ownProfile) std::filesystem::remove_all(profile);
    return code;
}
