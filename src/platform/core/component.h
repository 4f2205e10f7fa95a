// Components and behaviours: what sits on a game object and is called by the engine.
//
// A behaviour overrides only the moments it needs. Inactive objects and disabled
// components get no calls:
//   awake        once, when the object is first active (after scene references resolve)
//   onEnable     each time it becomes active and enabled
//   start        once, before its first frame or physics step
//   fixedUpdate  every physics step (0.02 s of scaled time)
//   update       every frame
//   lateUpdate   every frame, after routines and delayed calls (cameras follow here)
//   onTrigger*   when a trigger volume of this object or another meets a collider
//   onCollisionEnter  at first contact with another collider
//   onDisable    each time it stops being active and enabled (its routines stop)
//   onTransformParentChanged  when its object or an ancestor was re-parented while it
//                stayed active and enabled (what it found up the hierarchy may have moved)
//   onDestroy    once, at the end of the frame in which it was destroyed
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/reflection.h"
#include "platform/core/routine.h"

namespace engine {

class Collider;
struct Collision;
class GameObject;
class GameTime;
class Input;
class Log;
class Random;
class SceneManager;
class Transform;
class World;

class Component : public Object,
                  public ComponentTag,
                  public std::enable_shared_from_this<Component> {
    HR_TYPE(Component, Object)

  public:
    static void reflect(TypeBuilder<Component>&) {}
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy (and not yet destroyed).
    bool isActiveAndEnabled() const { return live_; }
    bool isDestroyed() const { return destroyed_; }
    /// False once the empty onTriggerStay ran: the type does not listen, so the physics
    /// world spares it the call on every step of every trigger pair.
    bool hearsTriggerStay() const { return hearsTriggerStay_; }
    /// The id the scene file gave this component ("" when it had none).
    const std::string& sceneId() const { return sceneId_; }
    void setSceneId(std::string id) { sceneId_ = std::move(id); }

    // Named delayed calls of this component's reflected operations, on scaled time.
    void invoke(std::string_view op, float delaySeconds);
    void invokeRepeating(std::string_view op, float delaySeconds, float intervalSeconds);
    void cancelInvoke(std::string_view op);
    void cancelInvoke();
    bool isInvoking(std::string_view op) const;

    // Routines, stopped when this component is disabled, deactivated or destroyed.
    RoutineId startRoutine(Routine r);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    /// Adds widget state (text, value, ...) to a dump of the object.
    virtual void describe(nlohmann::json&) const {}

    // Shortcuts to the world's services.
    GameTime& time() const;
    Input& input() const;
    Log& log() const;
    Random& random() const;
    SceneManager& scenes() const;

    /// Order of creation in the world; "the first component of a type" means the lowest.
    std::uint64_t creationOrder() const { return creationOrder_; }

    // Lifecycle (see the table above).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onTransformParentChanged() {}
    virtual void onDestroy() {}
    /// After every field and reference of a load is set, before any awake.
    virtual void onLoaded() {}
    virtual void onTriggerEnter(Collider&) {}
    /// Called every physics step a trigger pair lasts. A component that keeps this empty
    /// one is not called for it again (see hearsTriggerStay).
    virtual void onTriggerStay(Collider&) { hearsTriggerStay_ = false; }
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}

  private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    std::string sceneId_;
    std::uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool startQueued_ = false;
    bool hearsTriggerStay_ = true;
};

/// A hook a type does not override still has the type of Component's own member.
template <class T> void detectFrameHooks(TypeInfo& info) {
    info.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
}

/// The base of the game's behaviours.
class Behaviour : public Component {
    HR_TYPE(Behaviour, Component)

  public:
    static void reflect(TypeBuilder<Behaviour>&) {}
};

} // namespace engine
