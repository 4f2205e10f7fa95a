// The monkey: seeded random presses, key strokes, calls of bound operations and scene
// changes over every shipped scene, with the game's promises checked after every event:
//   - "PLAYER_CASH" never below zero, and never changed except by a purchase (an upgrade
//     count or a truck's ownership going up in the same event), a win (the win counter
//     going up) or one of the operations that pay cash by design;
//   - unlock keys, owned trucks and upgrade counts never going back;
//   - a running level with none of its panels up is not frozen (time scale 1, or a slow
//     motion zone's 0.5).
// The operations that pay cash by design (GameManager.cashEarned, TimeManager
// .updatePlayerCash) may move it either way, never below zero.
// Crashes and sanitizer reports end the process, which the caller sees.
//
//   haulroad_monkey [--seed N] [--seeds COUNT] [--events N] [--verbose]
//
// Runs seeds N, N+1, ... (COUNT of them) for N events each on a fresh store; prints one
// line per seed and exits 1 on the first broken promise, naming the seed and event.
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "platform/core/option_parser.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "play/game_manager.h"
#include "play/player_position_manager.h"
#include "common/saved_progress.h"
#include "vehicle/truck_selection.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
const char* const kScenes[] = {"splash", "startMenu", "Garage", "LevelSelection", "Gameplay"};
const char* const kKeys[] = {"escape", "up", "down",  "left",  "right", "w", "a",
                             "s",      "d",  "space", "shift", "q",     "e"};
// Operations whose purpose is to pay cash; the monkey may call them, and cash may then rise.
const std::set<std::string> kPayingOps = {"cashEarned", "updatePlayerCash"};

struct Snapshot {
    int cash = 0;
    int wins = 0;
    std::map<std::string, int> neverBack; // unlock keys, owned trucks, upgrade counts
};

class Monkey {
  public:
    Monkey(unsigned seed, bool verbose) : random_(seed), seed_(seed), verbose_(verbose) {
        prefs_ = engine::Prefs::inMemory();
        startGame();
        for (int i = 1; i < game::keys::kTrackLevels; ++i)
            tracked_.insert(game::keys::unlockKeyOfLevelIndex(i));
        for (int t = 0; t < 4; ++t)
            for (const std::string& k :
                 {game::keys::handlingCountKey(t), game::keys::accerCountKey(t),
                  game::keys::powerCountKey(t), game::keys::nitroCountKey(t)})
                tracked_.insert(k);
    }

    /// "" when every promise held for `events` events; otherwise what broke, and when.
    std::string run(long events) {
        if (std::string e = world_->scenes().loadSceneNow(0); !e.empty()) return e;
        Snapshot before = snapshot();
        for (long n = 0; n < events; ++n) {
            const std::string what = randomEvent();
            const int frames = pick(0, 3);
            for (int f = 0; f < frames; ++f)
                world_->frame(kStep);
            if (engine::servicesOf(*world_).quitRequested()) {
                // The player left through the exit dialog: start the game again.
                startGame();
                if (std::string e = world_->scenes().loadSceneNow(0); !e.empty()) return e;
            }
            const Snapshot after = snapshot();
            if (std::string broken = check(before, after, what); !broken.empty())
                return "event " + std::to_string(n) + " (" + what + "): " + broken;
            before = after;
            if (verbose_ && n % 10000 == 0)
                std::printf("  seed %u event %ld in %s\n", seed_, n,
                            world_->scenes().activeSceneName().c_str());
        }
        return {};
    }

  private:
    /// A new run of the game on the same store, as after the player quit and came back.
    void startGame() {
        gatheredScene_.clear();
        world_.reset();
        engine::WorldOptions o;
        o.assetRoot = HAULROAD_ASSET_DIR;
        o.seed = seed_;
        world_ = std::make_unique<engine::World>(o);
        world_->setPrefs(prefs_.get());
        app::registerAllTypes(*world_);
        world_->scenes().setBuildList({std::begin(kScenes), std::end(kScenes)});
    }

    int pick(int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(random_);
    }

    Snapshot snapshot() {
        // Truck names are scene data: whichever garage has been seen names them.
        if (auto* garage = game::vehicleLockManager::instance.get())
            for (const auto& car : garage->cars)
                if (!car.Name.empty()) tracked_.insert(car.Name);
        Snapshot s;
        s.cash = prefs_->getInt(game::keys::PLAYER_CASH);
        s.wins = prefs_->getInt(game::keys::INCREASE_LEVEL);
        for (const auto& k : tracked_)
            s.neverBack[k] = prefs_->getInt(k);
        return s;
    }

    std::string check(const Snapshot& was, const Snapshot& now, const std::string& what) {
        if (now.cash < 0) return "PLAYER_CASH went below zero: " + std::to_string(now.cash);
        bool bought = false;
        for (const auto& [key, value] : now.neverBack) {
            const auto it = was.neverBack.find(key);
            const int old = it == was.neverBack.end() ? 0 : it->second;
            if (value < old)
                return key + " went back from " + std::to_string(old) + " to " +
                       std::to_string(value);
            if (value > old) bought = true;
        }
        if (now.wins < was.wins) return "the win counter went back";
        const bool paying = lastOpPays_;
        if (paying) return {}; // those operations move cash by design, either way
        if (now.cash < was.cash && !bought)
            return "PLAYER_CASH fell from " + std::to_string(was.cash) + " to " +
                   std::to_string(now.cash) + " without a purchase";
        if (now.cash > was.cash && now.wins == was.wins && !paying)
            return "PLAYER_CASH rose from " + std::to_string(was.cash) + " to " +
                   std::to_string(now.cash) + " without a win";
        if (std::string frozen = frozenLevel(); !frozen.empty()) return frozen;
        (void)what;
        return {};
    }

    std::string frozenLevel() {
        auto* gm = game::GameManager::instance.get();
        if (!gm || world_->scenes().activeSceneName() != "Gameplay") return {};
        auto up = [](const engine::Ref<engine::GameObject>& o) {
            return o && o->activeInHierarchy();
        };
        if (up(gm->pauseMenu) || up(gm->levelFailedMenu) || up(gm->levelCompleteMenu) ||
            up(gm->timesUp) || up(gm->objectiveMenu) || up(gm->watchvideo_panel) ||
            up(gm->restartLoading) || up(gm->levelSelectionLoading) || up(gm->backLoading))
            return {};
        // Any other full-screen panel a behaviour put up (the no-network panel, a rescue
        // offer) is an active root-canvas child named "...Panel"; those may freeze time too.
        for (engine::GameObject* root : world_->roots())
            for (auto* child : root->transform().children())
                if (child->gameObject().activeInHierarchy() &&
                    child->gameObject().name().find("Panel") != std::string::npos)
                    return {};
        const float scale = world_->time().timeScale();
        if (scale == 1.0f || scale == 0.5f) return {};
        return "a running level with no panel up has time scale " + std::to_string(scale);
    }

    std::string randomEvent() {
        lastOpPays_ = false;
        const int kind = pick(0, 99);
        if (kind < 45) return pressButton();
        if (kind < 65) return strokeKey();
        if (kind < 97) return callOperation();
        return changeScene();
    }

    struct OpChoice {
        std::weak_ptr<engine::Component> component;
        const engine::OpInfo* op;
    };

    /// What can be pressed and called, gathered again after a scene change and every few
    /// events (a scene holds thousands of objects; gathering each event is the slow part).
    void gather() {
        const std::string scene = world_->scenes().activeSceneName();
        if (scene == gatheredScene_ && sinceGathered_++ < 20) return;
        gatheredScene_ = scene;
        sinceGathered_ = 0;
        buttons_.clear();
        ops_.clear();
        live_.clear();
        for (const auto& o : world_->objects()) {
            if (!o || !o->activeInHierarchy()) continue;
            live_.push_back(o);
            for (const auto& c : o->components()) {
                if (std::dynamic_pointer_cast<engine::Button>(c)) buttons_.push_back(o);
                for (const engine::TypeInfo* t = c->typeInfo(); t; t = t->base)
                    for (const auto& op : t->ops)
                        ops_.push_back({c, &op});
            }
        }
    }

    std::vector<engine::GameObject*> liveObjects() {
        std::vector<engine::GameObject*> out;
        for (const auto& weak : live_)
            if (auto o = weak.lock(); o && o->activeInHierarchy()) out.push_back(o.get());
        return out;
    }

    std::string pressButton() {
        gather();
        if (buttons_.empty()) return "no button to press";
        auto o = buttons_[static_cast<std::size_t>(pick(0, int(buttons_.size()) - 1))].lock();
        auto* b = o && o->activeInHierarchy() ? o->getComponent<engine::Button>() : nullptr;
        if (!b || !b->clickable()) return "a button that is gone or not clickable";
        const std::string what = "press " + o->path();
        b->click();
        return what;
    }

    std::string strokeKey() {
        const char* key = kKeys[pick(0, int(std::size(kKeys)) - 1)];
        const bool down = pick(0, 1) == 0;
        world_->input().setKey(key, down);
        return std::string("key ") + key + (down ? " down" : " up");
    }

    std::string callOperation() {
        gather();
        if (ops_.empty()) return "no operation to call";
        const OpChoice& choice = ops_[static_cast<std::size_t>(pick(0, int(ops_.size()) - 1))];
        const auto component = choice.component.lock();
        if (!component || !component->gameObject() || !component->gameObject()->activeInHierarchy())
            return "an operation of an object that is gone";
        struct {
            engine::Component* component;
            const engine::OpInfo* op;
        } c{component.get(), choice.op};
        engine::Arg arg;
        switch (c.op->arg) {
        case engine::ArgKind::None:
            break;
        case engine::ArgKind::Int:
            // Mostly sensible indices, sometimes far out of range.
            arg = engine::Arg::ofInt(pick(0, 9) == 0 ? pick(-100000, 100000) : pick(-1, 15));
            break;
        case engine::ArgKind::Float:
            arg = engine::Arg::ofFloat(static_cast<float>(pick(-20, 20)) / 4.0f);
            break;
        case engine::ArgKind::Bool:
            arg = engine::Arg::ofBool(pick(0, 1) == 1);
            break;
        case engine::ArgKind::String:
            arg = engine::Arg::ofString(pick(0, 1) ? "Gameplay" : "nowhere");
            break;
        case engine::ArgKind::Object: {
            const auto live = liveObjects();
            if (!live.empty())
                arg = engine::Arg::ofObject(
                    live[static_cast<std::size_t>(pick(0, int(live.size()) - 1))]);
            break;
        }
        }
        lastOpPays_ = kPayingOps.count(c.op->name) > 0;
        const std::string what = "call " + c.component->gameObject()->path() + " " +
                                 c.component->typeName() + "." + c.op->name;
        engine::callOperation(*c.component, c.op->name, arg);
        return what;
    }

    std::string changeScene() {
        const int index = pick(0, int(std::size(kScenes)) - 1);
        game::PlayerPositionManager::currentLevel = pick(0, game::keys::kTrackLevels - 1);
        const std::string error = world_->scenes().loadSceneNow(index);
        return std::string("load ") + kScenes[index] + (error.empty() ? "" : " failed: " + error);
    }

    std::mt19937 random_;
    unsigned seed_;
    bool verbose_;
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<engine::World> world_;
    std::set<std::string> tracked_;
    bool lastOpPays_ = false;
    std::string gatheredScene_;
    int sinceGathered_ = 0;
    std::vector<std::weak_ptr<engine::GameObject>> live_, buttons_;
    std::vector<OpChoice> ops_;
};

} // namespace

int main(int argc, char** argv) {
    unsigned seed = 1;
    int seeds = 1;
    long events = 10000;
    bool verbose = false;
    engine::OptionParser options;
    options.integer("seed", seed, 0u, 4294967295u)
        .integer("seeds", seeds, 1, 100000)
        .integer("events", events, 1L, 1000000000L)
        .flag("verbose", verbose);
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "haulroad_monkey: %s\n", error.c_str());
        return 2;
    }
    for (int i = 0; i < seeds; ++i) {
        const unsigned s = seed + static_cast<unsigned>(i);
        Monkey monkey(s, verbose);
        const std::string broken = monkey.run(events);
        if (!broken.empty()) {
            std::printf("seed %u: BROKEN at %s\n", s, broken.c_str());
            return 1;
        }
        std::printf("seed %u: %ld events, every promise held\n", s, events);
        std::fflush(stdout);
    }
    return 0;
}
