/*
 * Runs the two clip players, Animator and Animation, inside a small World and reads the component
 * back. Each test hands the player clips built by clip(), starts one by name, by a bool parameter
 * or by default, and advances time with w.frame(). The checks compare state names, elapsed time
 * and the object's transform with what the summed frame steps should give. Hider is the receiver
 * for the one test in which a clip calls back into a component when it ends.
 */
#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/animator.h"
#include "platform/media/media_types.h"

using namespace engine;

namespace {

// The end event names its receiver by the texts "Hider" and "hideMe", so the method has to be
// exposed through reflect() and the type added to the world. Its effect can be read from
// activeSelf().
class Hider : public Behaviour {
    HR_TYPE(Hider, Behaviour)

  public:
    static void reflect(TypeBuilder<Hider>& t) { t.op("hideMe", &Hider::hideMe); }
    void hideMe() { gameObject()->setActive(false); }
};

MotionClip clip(const std::string& name, float duration, bool loop = false) {
    MotionClip c;
    c.name = name;
    c.duration = duration;
    c.loop = loop;
    return c;
}

TEST(Animator, BoolParametersDriveTransitions) {
    World w;
    auto* a = w.createObject("Panel")->addComponent<Animator>();
    a->states = {clip("idle", 1), clip("in", 0.5f), clip("out", 0.5f)};
    a->defaultState = "idle";
    // The "out" transition has to fire while "in" is the current state, not just from the default
    // state, or the last step fails.
    a->transitions = {{"", "in", "in", true}, {"", "out", "out", true}};
    w.frame(0.02f);
    EXPECT_EQ(a->currentState(), "idle");
    a->setBool("out", false);
    a->setBool("in", true);
    EXPECT_TRUE(a->getBool("in"));
    w.frame(0.02f);
    EXPECT_EQ(a->currentState(), "in");
    // Clearing "in" before the next frame leaves one condition true. With both set, the outcome
    // would depend on which transition is tried first.
    a->setBool("in", false);
    a->setBool("out", true);
    w.frame(0.02f);
    EXPECT_EQ(a->currentState(), "out");
    EXPECT_FALSE(a->getBool("never set"));
}

TEST(Animator, PlayByNameAndAskingAgainLetsTheStateRunOn) {
    World w;
    auto* o = w.createObject("Passenger");
    auto* a = o->addComponent<Animator>();
    MotionClip walk = clip("walk", 1, true);
    walk.animatePosition = true;
    walk.toPosition = {0, 0, 2};
    a->states = {clip("idle", 1), walk};
    a->play("walk");
    // 25 frames of 0.02 s make 0.5 s, half of the 1 s clip, so z is halfway to 2, at 1. If play()
    // restarted the running state, stateTime() could not grow past a single frame.
    for (int i = 0; i < 25; ++i) {
        a->play("walk"); // the passenger asks every frame
        w.frame(0.02f);
    }
    EXPECT_NEAR(a->stateTime(), 0.5f, 1e-4);
    EXPECT_NEAR(o->transform().localPosition().z, 1, 1e-3);
    a->play("sit");
    EXPECT_EQ(a->currentState(), "walk") << "an unknown state is ignored";
    EXPECT_TRUE(w.log().lines().back().text.find("no state 'sit'") != std::string::npos);
}

TEST(Animator, AlphaFadeAndEndEvent) {
    World w;
    registerMediaTypes(w);
    w.types().add<Hider>();
    auto* o = w.createObject("Note");
    o->addComponent<Hider>();
    auto* a = o->addComponent<Animator>();
    MotionClip fade = clip("Fadeout", 0.2f);
    fade.animateScale = true;
    fade.fromScale = {1, 1, 1};
    fade.toScale = {0, 0, 0};
    EventCall hide;
    hide.target = Ref<GameObject>(o);
    hide.type = "Hider";
    hide.op = "hideMe";
    fade.onEnd.push_back(hide);
    a->states = {fade};
    a->play("Fadeout");
    // Five frames make 0.1 s of the 0.2 s fade, hence scale 0.5 and no end event yet. The six
    // below reach 0.22 s, so rounding in the summed steps cannot leave the clip just short of its
    // end.
    for (int i = 0; i < 5; ++i)
        w.frame(0.02f);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_NEAR(o->transform().localScale().x, 0.5f, 1e-3);
    for (int i = 0; i < 6; ++i)
        w.frame(0.02f);
    EXPECT_FALSE(o->activeSelf()) << "the end event hid the object";
}

TEST(Animator, UnscaledStatesRunWhilePaused) {
    World w;
    auto* a = w.createObject("Menu")->addComponent<Animator>();
    a->states = {clip("in", 1)};
    a->unscaledTime = true;
    a->play("in");
    // Scaled time now stands still, so the 0.1 s read below can come only from the unscaled clock.
    w.time().setTimeScale(0);
    w.frame(0.1f);
    EXPECT_NEAR(a->stateTime(), 0.1f, 1e-5);
}

TEST(LegacyAnimation, PlaysOnceOrLoopsAndReportsPlaying) {
    World w;
    auto* anim = w.createObject("Parachute")->addComponent<Animation>();
    anim->clips = {clip("Parachuit animation", 0.5f, true)};
    anim->playAutomatically = false;
    w.frame(0.02f);
    EXPECT_FALSE(anim->isPlaying());
    // setLoop() reports whether the name was found. Here it also turns the looping clip into a
    // one-shot, without which the later check that playing has ended would fail.
    EXPECT_TRUE(anim->setLoop("Parachuit animation", false));
    EXPECT_FALSE(anim->setLoop("nope", false));
    anim->play("Parachuit animation");
    EXPECT_TRUE(anim->isPlaying("Parachuit animation"));
    // 20 frames reach 0.4 s of the 0.5 s clip, and the next six reach 0.52 s.
    for (int i = 0; i < 20; ++i)
        w.frame(0.02f);
    EXPECT_TRUE(anim->isPlaying());
    for (int i = 0; i < 6; ++i)
        w.frame(0.02f);
    EXPECT_FALSE(anim->isPlaying());
    anim->play("Parachuit animation"); // each entry replays it
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FALSE(anim->playClip("missing"));
}

TEST(LegacyAnimation, DefaultClipPlaysAutomatically) {
    World w;
    auto* anim = w.createObject("Demo")->addComponent<Animation>();
    anim->clips = {clip("spin", 1, true)};
    anim->clip = "spin";
    w.frame(0.02f);
    EXPECT_TRUE(anim->isPlaying("spin"));
}

} // namespace
