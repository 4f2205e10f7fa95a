/*
 * Advances named motion clips once a frame and applies them to the owning object. Animator keeps a
 * current state, which play() or the first matching transition changes through enter(). Animation
 * plays one clip at a time and clears its name when the clip ends. In both, a clip that does not
 * loop fires its end events once per start.
 */
#include "platform/media/animator.h"

#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"

namespace engine {

// ---- Animator ----

const MotionClip* Animator::findState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::setBool(const std::string& name, bool value) {
    for (auto& p : parameters)
        if (p.name == name) {
            p.value = value;
            return;
        }
    parameters.push_back({name, value});
}

bool Animator::getBool(const std::string& name) const {
    for (const auto& p : parameters)
        if (p.name == name) return p.value;
    // An unknown parameter reads as false, so a transition waiting for false can fire without any
    // setBool.
    return false;
}

void Animator::play(const std::string& name) {
    if (name == current_ && !name.empty()) return;
    if (!findState(name)) {
        log().warning("animator on '" + gameObject()->path() + "' has no state '" + name + "'");
        return;
    }
    enter(name);
}

// Callers have already checked that the state exists. The pose at time 0 is applied at once, not
// at the next update.
void Animator::enter(const std::string& name) {
    current_ = name;
    stateTime_ = 0;
    endFired_ = false;
    if (const MotionClip* s = findState(name)) s->apply(*gameObject(), 0);
}

void Animator::start() {
    if (current_.empty() && !defaultState.empty() && findState(defaultState)) enter(defaultState);
}

void Animator::update() {
    for (const auto& tr : transitions) {
        // An empty from matches each state but the target; otherwise the target would restart on
        // each frame while the parameter holds.
        bool fromOk = tr.from.empty() ? tr.to != current_ : tr.from == current_;
        if (fromOk && getBool(tr.parameter) == tr.value && findState(tr.to)) {
            enter(tr.to);
            break;
        }
    }
    const MotionClip* s = findState(current_);
    if (!s) return;
    stateTime_ += unscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
    s->apply(*gameObject(), stateTime_);
    if (!s->loop && !endFired_ && stateTime_ >= s->duration) {
        // Set before the events fire: if one of them enters a state, enter() clears the flag, and
        // that must not be overwritten.
        endFired_ = true;
        fireEvents(s->onEnd, log());
    }
}

void Animator::describe(nlohmann::json& out) const {
    out["state"] = current_;
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : parameters)
        params[p.name] = p.value;
    out["parameters"] = params;
}

// ---- Animation ----

MotionClip* Animation::findClip(const std::string& name) {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::playClip(const std::string& name) {
    const std::string n = name.empty() ? clip : name;
    MotionClip* c = findClip(n);
    if (!c) {
        log().warning("animation on '" + gameObject()->path() + "' has no clip '" + n + "'");
        return false;
    }
    // Naming the clip already playing restarts it, unlike Animator::play.
    playing_ = n;
    time_ = 0;
    c->apply(*gameObject(), 0);
    return true;
}

void Animation::stop() {
    playing_.clear();
}

bool Animation::setLoop(const std::string& name, bool loop) {
    MotionClip* c = findClip(name);
    if (!c) return false;
    // time_ is not wrapped while looping: a 1 s clip at 3.5 s ends on the next update once loop is
    // off.
    c->loop = loop;
    return true;
}

void Animation::start() {
    if (playAutomatically && !clip.empty() && playing_.empty()) playClip(clip);
}

void Animation::update() {
    if (playing_.empty()) return;
    MotionClip* c = findClip(playing_);
    if (!c) {
        playing_.clear();
        return;
    }
    time_ += time().deltaTime();
    c->apply(*gameObject(), time_);
    if (!c->loop && time_ >= c->duration) {
        // Cleared before the events, so a clip that one of them starts is not wiped.
        playing_.clear();
        fireEvents(c->onEnd, log());
    }
}

void Animation::describe(nlohmann::json& out) const {
    out["playing"] = playing_;
}

} // namespace engine
