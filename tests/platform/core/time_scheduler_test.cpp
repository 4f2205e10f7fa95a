/*
 * Checks how a world's clock drives fixed steps, delayed calls and coroutine routines. The tests
 * run whole frames, then read counters on a recorder component or the step log that a small
 * behaviour fills as its routine passes each wait. Scaled time links them: fixed steps, delayed
 * calls and waits in seconds slow down or stop with the time scale, while updates and frame waits
 * go on. Delayed calls and routines belong to a component, so several tests cancel, disable or
 * destroy it and check that its pending work stops.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;
using namespace testing_support;

// Expected steps are frames / 60 * scale / 0.02. At scale 0.5, 60 frames are half a second of game
// time and so 25 steps; at scale 0, even 600 frames give none.
TEST(GameTime, PhysicsStepsFollowScaledTime) {
    struct Case {
        float scale;
        int frames;
        int expectedSteps;
    };
    // 60 frames of 1/60 s is one second: 50 steps of 0.02 s at full speed.
    for (const Case& c :
         {Case{1.0f, 60, 50}, Case{0.5f, 60, 25}, Case{0.2f, 60, 10}, Case{0.0f, 600, 0}}) {
        auto w = makeWorld();
        auto* r = addRecorder(*w, "R");
        w->time().setTimeScale(c.scale);
        runFrames(*w, c.frames);
        EXPECT_EQ(r->fixedUpdates, c.expectedSteps) << "time scale " << c.scale;
        EXPECT_EQ(r->updates, c.frames) << "frames run whatever the time scale";
    }
}

TEST(GameTime, ALongFrameCatchesUpAtMostAThirdOfASecond) {
    auto w = makeWorld();
    auto* r = addRecorder(*w, "R");
    w->frame(0.0f); // start
    w->frame(5.0f);
    // A third of a second holds 16 whole steps of 0.02 s (0.333 / 0.02 = 16.7), where the full 5 s
    // would need 250.
    EXPECT_EQ(r->fixedUpdates, 16);
    EXPECT_NEAR(w->time().deltaTime(), GameTime::kMaxFrameStep, 1e-6);
}

TEST(GameTime, FrameCountAndScaledDelta) {
    auto w = makeWorld();
    w->time().setTimeScale(0.5f);
    runFrames(*w, 3, 0.1f);
    EXPECT_EQ(w->time().frameCount(), 3u);
    EXPECT_FLOAT_EQ(w->time().deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(w->time().unscaledDeltaTime(), 0.1f);
    // Three frames of 0.1 s at half scale add up to 0.15 s.
    EXPECT_NEAR(w->time().time(), 0.15, 1e-6);
    // A negative scale is clamped to zero, so game time cannot run backwards.
    w->time().setTimeScale(-2);
    EXPECT_EQ(w->time().timeScale(), 0.0f);
}

TEST(DelayedCalls, FireOnceAfterTheirDelayOnScaledTime) {
    auto w = makeWorld();
    auto* r = addRecorder(*w, "R");
    r->invoke("ping", 1.0f);
    // 59 frames are 0.983 s, just short of the delay. Two more reach 1.017 s, which leaves room
    // for float rounding.
    runFrames(*w, 59);
    EXPECT_EQ(r->pings, 0);
    EXPECT_TRUE(r->isInvoking("ping"));
    runFrames(*w, 2);
    EXPECT_EQ(r->pings, 1);
    runFrames(*w, 120);
    EXPECT_EQ(r->pings, 1);
    EXPECT_FALSE(r->isInvoking("ping"));
}

TEST(DelayedCalls, TimeScaleZeroFreezesThem) {
    auto w = makeWorld();
    auto* r = addRecorder(*w, "R");
    r->invoke("ping", 0.5f);
    // Ten frames use up 0.167 s of the 0.5 s delay. The last 25 frames add only 0.417 s, so the
    // call fires in time only if the part elapsed before the pause was kept.
    runFrames(*w, 10);
    w->time().setTimeScale(0);
    runFrames(*w, 600);
    EXPECT_EQ(r->pings, 0);
    w->time().setTimeScale(1);
    runFrames(*w, 25);
    EXPECT_EQ(r->pings, 1);
}

TEST(DelayedCalls, RepeatingCallsAndCancelByName) {
    auto w = makeWorld();
    auto* r = addRecorder(*w, "R");
    r->invokeRepeating("ping", 0.0f, 0.25f);
    // Due at 10 s. The 700 frames after the cancel last 11.7 s, so this call would show up as a
    // sixth ping if it survived.
    r->invoke("ping", 10.0f);
    runFrames(*w, 61); // ~1 s: calls at 0, .25, .5, .75, 1.0
    EXPECT_EQ(r->pings, 5);
    r->cancelInvoke("ping");
    runFrames(*w, 700);
    EXPECT_EQ(r->pings, 5) << "cancel by name stops the repeat and the single call";
}

TEST(DelayedCalls, CancelOnlyTouchesItsOwnComponent) {
    auto w = makeWorld();
    auto* a = addRecorder(*w, "A");
    auto* b = addRecorder(*w, "B");
    // Both calls share name and delay, so only the owning component tells them apart.
    a->invoke("ping", 0.1f);
    b->invoke("ping", 0.1f);
    a->cancelInvoke("ping");
    runFrames(*w, 10);
    EXPECT_EQ(a->pings, 0);
    EXPECT_EQ(b->pings, 1);
}

TEST(DelayedCalls, DestroyedTargetIsDroppedAndUnknownOperationIsLogged) {
    auto w = makeWorld();
    auto* a = addRecorder(*w, "A");
    a->invoke("ping", 0.1f);
    w->destroy(a->gameObject());
    runFrames(*w, 10); // must not call into the destroyed component

    auto* b = addRecorder(*w, "B");
    // An unknown operation name is not fatal: the frames go on and the last log line names it.
    b->invoke("noSuchOperation", 0.0f);
    runFrames(*w, 2);
    ASSERT_FALSE(w->log().lines().empty());
    EXPECT_NE(w->log().lines().back().text.find("no operation 'noSuchOperation'"),
              std::string::npos);
}

namespace {
// Logs a step after each kind of wait, so the last entry tells a test where script() is suspended.
// flag releases the condition wait, and deactivateSelf selects an ending in which the routine
// switches off its own owner.
class Waiter : public Behaviour {
    HR_TYPE(Waiter, Behaviour)
  public:
    static void reflect(TypeBuilder<Waiter>&) {}
    std::vector<std::string> steps;
    bool flag = false;
    bool deactivateSelf = false;

    Routine child() {
        steps.push_back("child-begin");
        co_await waitSeconds(0.1f);
        steps.push_back("child-end");
    }
    Routine script() {
        steps.push_back("begin");
        co_await nextFrame();
        steps.push_back("next-frame");
        co_await waitSeconds(0.5f);
        steps.push_back("half-second");
        // The lambda reads the member through this, so it is valid only while the component lives.
        // That is one reason a routine has to stop with its owner.
        co_await waitUntil([this] { return flag; });
        steps.push_back("flag");
        // The outer routine resumes only when the child has finished, so "child-end" comes before
        // "after-child".
        co_await child();
        steps.push_back("after-child");
        if (deactivateSelf) {
            // This stops the owner's routines while one of them is still executing. The body runs
            // on to its next co_await and is not resumed from there, so "after-deactivate" is
            // logged and "never" is not.
            gameObject()->setActive(false);
            steps.push_back("after-deactivate");
            co_await nextFrame();
            steps.push_back("never");
        }
    }
};
} // namespace

TEST(Routines, WaitsForFramesScaledSecondsConditionsAndChildren) {
    auto w = makeWorld();
    auto* r = w->createObject("W")->addComponent<Waiter>();
    r->startRoutine(r->script());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
    w->frame(kFrame);
    EXPECT_EQ(r->steps.back(), "next-frame");
    // The half-second wait starts in the frame above. 29 more frames are 0.483 s, still too short,
    // and another two pass it at 0.517 s.
    runFrames(*w, 29);
    EXPECT_EQ(r->steps.back(), "next-frame");
    runFrames(*w, 2);
    EXPECT_EQ(r->steps.back(), "half-second");
    runFrames(*w, 10);
    EXPECT_EQ(r->steps.back(), "half-second");
    r->flag = true;
    w->frame(kFrame);
    EXPECT_EQ(r->steps.back(), "child-begin");
    // The child's 0.1 s is six frames, and the seventh allows for rounding. With deactivateSelf
    // false, script() then runs to its end, which is why no routine is left.
    runFrames(*w, 7);
    EXPECT_EQ(r->steps.back(), "after-child");
    EXPECT_EQ(w->scheduler().routineCount(), 0u);
}

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroButFrameWaitsGoOn) {
    auto w = makeWorld();
    auto* r = w->createObject("W")->addComponent<Waiter>();
    r->startRoutine(r->script());
    w->time().setTimeScale(0);
    w->frame(kFrame);
    EXPECT_EQ(r->steps.back(), "next-frame")
        << "a paused game still runs frame waits (loading screens)";
    runFrames(*w, 600);
    EXPECT_EQ(r->steps.back(), "next-frame") << "scaled seconds stand still";
    w->time().setTimeScale(1);
    // 31 frames are 0.517 s of running time, enough for the whole wait without any help from the
    // 600 paused frames.
    runFrames(*w, 31);
    EXPECT_EQ(r->steps.back(), "half-second");
}

TEST(Routines, StopWhenTheOwnerIsDisabledDeactivatedOrDestroyed) {
    // Case 0 disables the component, case 1 deactivates its object and case 2 destroys it. After
    // case 2 the pointer r must not be used, so the step log is read only in the other two.
    for (int how = 0; how < 3; ++how) {
        auto w = makeWorld();
        auto* r = w->createObject("W")->addComponent<Waiter>();
        r->startRoutine(r->script());
        if (how == 0) r->setEnabled(false);
        if (how == 1) r->gameObject()->setActive(false);
        if (how == 2) w->destroy(r->gameObject());
        runFrames(*w, 60);
        if (how != 2) {
            EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"})) << "case " << how;
            // Re-enabling does not resume a stopped routine.
            r->setEnabled(true);
            r->gameObject()->setActive(true);
            runFrames(*w, 60);
            EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"})) << "case " << how;
        }
        EXPECT_EQ(w->scheduler().routineCount(), 0u) << "case " << how;
    }
}

TEST(Routines, ARoutineThatDeactivatesItsOwnerEndsSafely) {
    auto w = makeWorld();
    auto* r = w->createObject("W")->addComponent<Waiter>();
    r->deactivateSelf = true;
    // The condition is already true when it is reached, so the waits come to about 0.6 s plus a
    // few frames, well within the 60 frames run below.
    r->flag = true;
    r->startRoutine(r->script());
    runFrames(*w, 60);
    EXPECT_EQ(r->steps.back(), "after-deactivate");
    EXPECT_EQ(w->scheduler().routineCount(), 0u);
}

TEST(Routines, StopByIdLeavesOthersRunning) {
    auto w = makeWorld();
    auto* r = w->createObject("W")->addComponent<Waiter>();
    auto first = r->startRoutine(r->script());
    r->startRoutine(r->script());
    r->stopRoutine(first);
    w->frame(kFrame);
    // Both routines write to the same log, so a single entry shows that one was stopped and the
    // other went on.
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "next-frame"), 1);
}

TEST(Routines, CannotStartOnAnInactiveObject) {
    auto w = makeWorld();
    auto* r = w->createObject("W")->addComponent<Waiter>();
    r->gameObject()->setActive(false);
    // Id 0 means that no routine was started. The empty log also shows that calling script() runs
    // none of its body; that begins in startRoutine.
    EXPECT_EQ(r->startRoutine(r->script()), 0u);
    EXPECT_TRUE(r->steps.empty());
}

TEST(TimedEvent, FiresItsBoundOperationsOnceAfterItsDelay) {
    auto w = makeWorld();
    ASSERT_EQ(w->scenes().loadSceneFromText(R"({"objects": [
      {"id": "r", "name": "R", "components": [{"type": "Recorder"}]},
      {"name": "Later", "components": [{"type": "TimedEvent", "fields": {"delaySeconds": 0.5,
         "onTime": [{"target": {"ref": "r"}, "type": "Recorder", "op": "ping"}]}}]}]})"),
              "");
    auto* r = w->findPath("R")->getComponent<Recorder>();
    // The event must still be waiting after 30 frames and have fired by 32 (0.533 s). The 120
    // frames after that show that it does not repeat.
    runFrames(*w, 30);
    EXPECT_EQ(r->pings, 0);
    runFrames(*w, 2);
    EXPECT_EQ(r->pings, 1);
    runFrames(*w, 120);
    EXPECT_EQ(r->pings, 1);
}

namespace {
// Uses the use count of a shared pointer to show how long a routine's locals live: the copy held
// in script() adds one until the coroutine's frame is destroyed.
class CapturingWaiter : public Behaviour {
    HR_TYPE(CapturingWaiter, Behaviour)
  public:
    static void reflect(TypeBuilder<CapturingWaiter>&) {}
    std::shared_ptr<int> token = std::make_shared<int>(0);
    bool done = false;
    Routine script() {
        auto local = token; // a routine local with a destructor that counts
        // The condition captures a raw pointer so that copies of the lambda do not change the use
        // count. The pointer stays valid because local lives across the wait.
        int* value = local.get();
        co_await waitUntil([value] { return *value > 0; });
        co_await waitUntil([this] { return done; });
    }
};
} // namespace

TEST(Routines, LocalsAndConditionsAreReleasedExactlyOnce) {
    auto w = makeWorld();
    auto* r = w->createObject("W")->addComponent<CapturingWaiter>();
    r->startRoutine(r->script());
    runFrames(*w, 2);
    EXPECT_EQ(r->token.use_count(), 2) << "the member and the routine's local";
    *r->token = 1;
    runFrames(*w, 2);
    // The first condition has been met and dropped by now, and the routine's local must still be
    // held exactly once.
    EXPECT_EQ(r->token.use_count(), 2);
    r->done = true;
    runFrames(*w, 2);
    EXPECT_EQ(w->scheduler().routineCount(), 0u);
    EXPECT_EQ(r->token.use_count(), 1) << "the local released once when the routine ends";
}
