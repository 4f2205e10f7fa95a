// Animation controllers (boolean parameters, states played by name) and the legacy clip
// player. States and clips are MotionClips: they move the object, or just report which
// state is on when they animate nothing.
//
// Desktop: nothing; the motion is applied to transforms and colours in the frame calls.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/media/motion_clip.h"

namespace engine {

struct AnimatorBool {
    std::string name;
    bool value = false;
    static void fields(StructBuilder<AnimatorBool>& b) {
        b.field("name", &AnimatorBool::name).field("value", &AnimatorBool::value);
    }
};

/// Goes to `to` when `parameter` equals `value`, from state `from` ("" = any other state).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
    static void fields(StructBuilder<AnimatorTransition>& b) {
        b.field("from", &AnimatorTransition::from)
            .field("to", &AnimatorTransition::to)
            .field("parameter", &AnimatorTransition::parameter)
            .field("value", &AnimatorTransition::value);
    }
};

class Animator : public Behaviour {
    HR_TYPE(Animator, Behaviour)

  public:
    static void reflect(TypeBuilder<Animator>& t) {
        t.field("states", &Animator::states)
            .field("defaultState", &Animator::defaultState)
            .field("parameters", &Animator::parameters)
            .field("transitions", &Animator::transitions)
            .field("unscaledTime", &Animator::unscaledTime);
        t.op("play", &Animator::play);
    }

    std::vector<MotionClip> states;
    std::string defaultState;
    /// Declared parameters with their starting values; setBool adds unknown ones.
    std::vector<AnimatorBool> parameters;
    std::vector<AnimatorTransition> transitions;
    /// Runs on unscaled time (menus animating while the game is paused).
    bool unscaledTime = false;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    /// Starts state `name` from its beginning, or lets it run on when it is the current
    /// state (callers may ask every frame); an unknown name is logged and ignored.
    void play(const std::string& name);
    const std::string& currentState() const { return current_; }
    /// Seconds since the current state began.
    float stateTime() const { return stateTime_; }

    void start() override;
    void update() override;
    void describe(nlohmann::json& out) const override;

  private:
    const MotionClip* findState(const std::string& name) const;
    void enter(const std::string& name);
    std::string current_;
    float stateTime_ = 0;
    bool endFired_ = false;
};

/// The legacy clip player: plays named clips; a clip plays once or loops.
class Animation : public Behaviour {
    HR_TYPE(Animation, Behaviour)

  public:
    static void reflect(TypeBuilder<Animation>& t) {
        t.field("clips", &Animation::clips)
            .field("clip", &Animation::clip)
            .field("playAutomatically", &Animation::playAutomatically);
        t.op("play", &Animation::play).op("stop", &Animation::stop);
    }

    std::vector<MotionClip> clips;
    /// The default clip, played automatically when the object wakes if playAutomatically.
    std::string clip;
    bool playAutomatically = true;

    /// Plays clip `name` from its start ("" = the default clip); false when there is none.
    bool playClip(const std::string& name);
    void play(const std::string& name) { playClip(name); }
    void stop();
    bool isPlaying() const { return !playing_.empty(); }
    bool isPlaying(const std::string& name) const { return playing_ == name && !name.empty(); }
    /// Makes a clip loop or play once; false when there is no clip by that name.
    bool setLoop(const std::string& name, bool loop);

    void start() override;
    void update() override;
    void describe(nlohmann::json& out) const override;

  private:
    MotionClip* findClip(const std::string& name);
    std::string playing_;
    float time_ = 0;
};

} // namespace engine
