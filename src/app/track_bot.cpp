/*
 * Drives the armoured truck on the difficulty track by setting input axes once per frame. Each
 * frame picks a target, an enemy or else the next task object, bends the way round a mine, and
 * turns angle and distance into steering and a wanted speed, from which the pedals follow. Timers
 * kept between frames decide when to ram an enemy and when to back out of a jam. The run lasts
 * until a result panel shows, the HUD is gone or the time is up, and then the controls are let go.
 */
#include "app/track_bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/show.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/headless/script_runner.h"
#include "platform/vehicle/route.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/game_manager.h"
#include "play/track/armoured_truck.h"
#include "play/track/enemy.h"
#include "play/track/enemy_counter.h"
#include "play/track/gameplay_ui_controller.h"
#include "play/track/mine.h"
#include "play/track/track_targets.h"

namespace app {

namespace {

constexpr float kCruiseKmh = 38;
constexpr float kStandOffMetres = 14; // halts this far from a live enemy and fires
constexpr float kMineClearance = 9;

using engine::flat;

class TrackDriver {
  public:
    explicit TrackDriver(engine::World& world) : world_(world) {}

    void frame(float dt) {
        engine::Input& in = world_.input();
        game::ArmouredTruck* truck = game::ArmouredTruck::active(world_);
        auto* vehicle =
            truck ? truck->gameObject()->getComponent<engine::VehicleController>() : nullptr;
        game::GamePlayUIController* hud = game::GamePlayUIController::share.get();
        // The result flags already stop the truck here, while the run itself goes on until a
        // result panel is shown.
        if (!truck || !vehicle || (hud && (hud->LevelUpp || hud->LevelFaill))) {
            hold(in);
            return;
        }
        // Fires at whatever the truck is aiming at, which need not be the target being driven to.
        in.setAxis("fire", truck->aimTarget() ? 1.0f : 0.0f);
        // A repair with no health box left does nothing.
        if (truck->health < 45) truck->HealthBoxBtnClick();

        bool isEnemy = false;
        engine::GameObject* target = pickTarget(*truck, isEnemy);
        if (!target) {
            hold(in);
            return;
        }
        const engine::Vec3 at = flat(truck->transform().position());
        engine::Vec3 goal = flat(target->transform().position());
        goal = roundMines(at, goal);
        const engine::Vec3 want = goal - at;
        const float distance = glm::length(want);
        const engine::Vec3 heading = flat(truck->transform().forward());
        const float side = glm::dot(glm::cross(heading, want), engine::Vec3(0, 1, 0));
        // On top of the goal there is no direction to normalize, so the truck counts as facing it.
        const float cosOff =
            distance > 0.01f ? glm::dot(glm::normalize(heading), want / distance) : 1.0f;
        // Rounding can push the cosine just past 1, where acos would give NaN.
        const float off = std::acos(std::clamp(cosOff, -1.0f, 1.0f)) * 180 / 3.14159265f;
        // Steering grows with the angle: 15 degrees off gives half lock, 30 or more full lock.
        float steer = std::clamp((side >= 0 ? 1.0f : -1.0f) * off / 30.0f, -1.0f, 1.0f);

        float wanted = kCruiseKmh / 3.6f;
        if (off > 50) wanted = 3.5f;
        if (isEnemy) {
            // Close in, then stand and fire; an enemy that will not fall is rammed.
            const float room = distance - kStandOffMetres;
            // At 24 m from an enemy room is 10, so the truck approaches at 6 m/s; inside 14 m it
            // stands. After 8 seconds there the 2 m/s floor takes over and it creeps on into the
            // enemy.
            if (room < 0 && standing_ < 8)
                wanted = 0;
            else
                wanted = std::min(wanted, std::max(2.0f, room * 0.6f));
            if (room < 0) standing_ += dt;
        } else {
            standing_ = 0;
        }
        const float speed = vehicle->forwardSpeed();
        // Stuck against something: back off for a moment with the wheel turned the other way.
        if (wanted > 1 && std::abs(speed) < 0.4f)
            stuck_ += dt;
        else if (reversing_ <= 0)
            stuck_ = 0;
        if (stuck_ > 2.5f) {
            reversing_ = 1.6f;
            stuck_ = 0;
        }
        float throttle = 0, brake = 0, handbrake = 0;
        if (reversing_ > 0) {
            reversing_ -= dt;
            brake = 1; // held at a standstill, the brake backs the truck up
            steer = -steer;
        } else if (wanted < 0.3f) {
            if (speed > 1) brake = 1;
            handbrake = 1;
        } else if (speed < wanted - 0.5f) {
            // From half a metre per second below the wanted speed to one above it, neither pedal
            // is pressed, which keeps them from alternating. Being 2 m/s too slow gives half
            // throttle.
            throttle = std::clamp((wanted - speed) / 4.0f, 0.35f, 1.0f);
        } else if (speed > wanted + 1.0f) {
            brake = std::clamp((speed - wanted) / 4.0f, 0.2f, 1.0f);
        }
        in.setAxis("steer", steer);
        in.setAxis("throttle", throttle);
        in.setAxis("brake", brake);
        in.setAxis("handbrake", handbrake);
        in.setAxis("boost", 0);
    }

    void release() {
        engine::RouteBot::releaseInput(world_);
        world_.input().setAxis("fire", 0);
    }

  private:
    engine::World& world_;
    float stuck_ = 0, reversing_ = 0, standing_ = 0;
    // Only compared with the next pick, not dereferenced, so it may outlive the object it pointed
    // to.
    engine::GameObject* last_ = nullptr;

    void hold(engine::Input& in) {
        in.setAxis("fire", 0);
        in.setAxis("throttle", 0);
        in.setAxis("steer", 0);
        in.setAxis("brake", 0);
        in.setAxis("handbrake", 1);
    }

    engine::GameObject* pickTarget(game::ArmouredTruck& truck, bool& isEnemy) {
        game::EnemyCounter* counter = game::EnemyCounter::_instance.get();
        engine::GameObject* target = nullptr;
        // Without a counter enemies are still looked for; once it reads zero, task objects come
        // first.
        if (!counter || counter->EnemiesLeft > 0) {
            // The nearest enemy that still counts.
            float best = 1e9f;
            for (game::Enemy* e : world_.findObjectsOfType<game::Enemy>()) {
                // Enemies that are themselves a task are left to nextTaskObject below.
                if (!e->alive() || e->countsAsTask) continue;
                const float d =
                    glm::distance(e->transform().position(), truck.transform().position());
                if (d < best) {
                    best = d;
                    target = e->gameObject();
                }
            }
            isEnemy = target != nullptr;
        }
        if (!target) {
            target = game::nextTaskObject(world_);
            isEnemy = target && target->getComponent<game::Enemy>();
        }
        // A new target gets its own full standing time before it is rammed.
        if (target != last_) standing_ = 0;
        last_ = target;
        return target;
    }

    // A known mine on the way is passed at a safe distance on its far side.
    engine::Vec3 roundMines(const engine::Vec3& at, const engine::Vec3& goal) {
        const engine::Vec3 way = goal - at;
        const float length = glm::length(way);
        if (length < 1) return goal;
        const engine::Vec3 dir = way / length;
        for (game::Mine* m : world_.findObjectsOfType<game::Mine>()) {
            const engine::Vec3 p = flat(m->transform().position()) - at;
            const float along = glm::dot(p, dir);
            // Mines behind the truck or beyond the goal are not in the way.
            if (along < 0 || along > length) continue;
            const engine::Vec3 across = p - dir * along;
            if (glm::length(across) > kMineClearance) continue;
            // Points from the mine back across the line of travel. A mine 4 m to one side moves
            // the goal 11 m from it, so 7 m to the other side of the line. A mine right on the
            // line has no such direction, so a fixed perpendicular is used.
            engine::Vec3 away = glm::length(across) > 0.1f ? -glm::normalize(across)
                                                           : engine::Vec3(dir.z, 0, -dir.x);
            return at + p + away * (kMineClearance + 2);
        }
        return goal;
    }
};

using game::isShownInHierarchy;

} // namespace

bool isTrackLevel(engine::World&) {
    return !game::GameManager::instance && game::GamePlayUIController::share;
}

std::string runTrackBot(engine::ScriptRunner& r, float timeout) {
    engine::World& world = r.world();
    TrackDriver driver(world);
    auto ended = [] {
        game::GamePlayUIController* hud = game::GamePlayUIController::share.get();
        return !hud || isShownInHierarchy(hud->levelUpPanel) ||
               isShownInHierarchy(hud->levelFailedPanel);
    };
    const bool done = r.runFramesUntil(
        [&] {
            // Checked before driving, so no controls are set once the level has ended.
            if (ended()) return true;
            driver.frame(world.time().deltaTime());
            return false;
        },
        timeout);
    driver.release();
    if (!done)
        world.log().info("bot stopped after " + std::to_string(static_cast<int>(timeout)) +
                         " s on the difficulty track");
    return {};
}

} // namespace app
