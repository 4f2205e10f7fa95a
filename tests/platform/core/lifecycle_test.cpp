/*
 * Checks when a world calls its components, from loading and waking through the frame calls to
 * disabling and destruction. Recorder components write each call as "label:event" into one journal
 * shared by all of them. A test builds a world, causes a change such as a scene load, an
 * activation, a destroy or a new parent, and compares what drain() returns with the expected list.
 * Since drain() also empties the journal, each comparison covers just the time since the last one,
 * and set-up calls have to be drained before the step under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;
using namespace testing_support;
using ::testing::ElementsAre;

namespace {

// A has a child and B follows it, so the expected lists can tell parent before child (A, A1) from
// sibling after the whole subtree (B last).
const char* kTwoObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder", "fields": {"label": "A"}}],
   "children": [{"name": "A1", "components": [{"type": "Recorder", "fields": {"label": "A1"}}]}]},
  {"name": "B", "components": [{"type": "Recorder", "fields": {"label": "B"}}]}
]})";

std::vector<std::string> drain() {
    // Has to be a copy: a reference would be emptied by the next line, and the caller would get
    // nothing.
    auto j = journal();
    journal().clear();
    return j;
}

} // namespace

TEST(Lifecycle, SceneLoadRunsLoadedThenAwakeEnablePerObjectThenStartsBeforeFirstFrame) {
    auto w = makeWorld();
    // An empty string means the load succeeded; otherwise the text says what went wrong, and the
    // test prints it.
    ASSERT_EQ(w->scenes().loadSceneFromText(kTwoObjects), "");
    // Two passes: every object hears loaded before the first one wakes, so awake can count on the
    // whole scene being read. Awake and enable then come in pairs, object by object. No start is
    // in the list, as no frame has run yet.
    EXPECT_EQ(drain(),
              (std::vector<std::string>{"A:loaded", "A1:loaded", "B:loaded", "A:awake", "A:enable",
                                        "A1:awake", "A1:enable", "B:awake", "B:enable"}));
    w->frame(kFrame);
    EXPECT_EQ(drain(), (std::vector<std::string>{"A:start", "A1:start", "B:start"}));
    w->frame(kFrame);
    EXPECT_TRUE(drain().empty()) << "start runs once";
}

TEST(Lifecycle, FrameOrderIsStartFixedUpdateLate) {
    auto w = makeWorld();
    auto* r = addRecorder(*w, "R");
    // Frame calls are journalled on request, which keeps them out of the other tests' lists. The
    // drain below drops the awake and enable of set-up.
    r->recordFrames = true;
    drain();
    // 1/50 s: exactly one physics step this frame.
    w->frame(0.02f);
    EXPECT_EQ(drain(), (std::vector<std::string>{"R:start", "R:fixed", "R:update", "R:late"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    auto w = makeWorld();
    ASSERT_EQ(w->scenes().loadSceneFromText(R"({"objects": [
      {"name": "P", "active": false, "children": [
        {"name": "C", "components": [{"type": "Recorder", "fields": {"label": "C"}}]}]}]})"),
              "");
    runFrames(*w, 2);
    // Loaded reaches objects under an inactive parent too; awake, enable, start and update do not.
    EXPECT_THAT(drain(), ElementsAre("C:loaded"));
    auto* c = w->findPath("P/C")->getComponent<Recorder>();
    EXPECT_EQ(c->updates, 0);

    // Awake and enable run inside setActive itself, before any frame, while start waits for the
    // next frame and comes ahead of that frame's update.
    w->findPath("P")->setActive(true);
    EXPECT_THAT(drain(), ElementsAre("C:awake", "C:enable"));
    w->frame(kFrame);
    EXPECT_THAT(drain(), ElementsAre("C:start"));
    EXPECT_EQ(c->updates, 1);

    w->findPath("P")->setActive(false);
    w->findPath("P")->setActive(true);
    EXPECT_THAT(drain(), ElementsAre("C:disable", "C:enable")) << "no second awake";
    w->frame(kFrame);
    EXPECT_TRUE(drain().empty()) << "no second start";
}

// A disabled component on an active object differs from one on an inactive object: it wakes at
// load and lacks just enable and start, which follow once it is switched on.
TEST(Lifecycle, DisabledComponentAwakesButIsNotEnabledOrStarted) {
    auto w = makeWorld();
    ASSERT_EQ(
        w->scenes().loadSceneFromText(
            R"({"objects": [{"name": "X", "components": [{"type": "Recorder", "enabled": false, "fields": {"label": "X"}}]}]})"),
        "");
    runFrames(*w, 2);
    EXPECT_THAT(drain(), ElementsAre("X:loaded", "X:awake"));
    auto* x = w->findPath("X")->getComponent<Recorder>();
    EXPECT_EQ(x->updates, 0);
    x->setEnabled(true);
    EXPECT_THAT(drain(), ElementsAre("X:enable"));
    w->frame(kFrame);
    EXPECT_THAT(drain(), ElementsAre("X:start"));
    EXPECT_EQ(x->updates, 1);
}

namespace {
// Destroys its victim from inside update, in the middle of a frame, and notes whether the world
// still finds it straight afterwards. The lookup goes by name, so the victim's object has to be
// called "victim". Clearing the pointer keeps later frames from destroying it again.
class DestroysOther : public Behaviour {
    HR_TYPE(DestroysOther, Behaviour)
  public:
    static void reflect(TypeBuilder<DestroysOther>&) {}
    GameObject* victim = nullptr;
    bool stillFoundAfterDestroy = false;
    void update() override {
        if (!victim) return;
        world().destroy(victim);
        stillFoundAfterDestroy = world().find("victim") == victim;
        victim = nullptr;
    }
};
} // namespace

TEST(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrame) {
    auto w = makeWorld();
    auto* killer = w->createObject("killer")->addComponent<DestroysOther>();
    auto* victim = addRecorder(*w, "victim");
    addRecorder(*w, "child", &victim->transform());
    victim->recordFrames = true;
    // Taken while both are alive, so that the checks below can tell whether the handles notice the
    // end of the object and of its component.
    Ref<GameObject> handle(victim->gameObject());
    Ref<Recorder> compHandle(victim);
    killer->victim = victim->gameObject();
    drain();

    w->frame(kFrame);
    EXPECT_TRUE(killer->stillFoundAfterDestroy) << "still there until the end of the frame";
    // The victim, created after the killer, still gets its frame calls in this frame.
    const auto j = drain();
    // One update shows that the victim was not cut short in its last frame; one destroy each for
    // it and its child shows that the subtree goes with it and nobody is told twice.
    EXPECT_EQ(std::count(j.begin(), j.end(), "victim:update"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "victim:destroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "child:destroy"), 1);
    EXPECT_LT(std::find(j.begin(), j.end(), "victim:disable"),
              std::find(j.begin(), j.end(), "victim:destroy"));
    EXPECT_FALSE(handle) << "handles read empty once the object is gone";
    EXPECT_FALSE(compHandle);
    EXPECT_EQ(w->find("victim"), nullptr);
    EXPECT_EQ(w->find("child"), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsScaledTime) {
    auto w = makeWorld();
    auto* r = addRecorder(*w, "R");
    // The half second counts in game time: 20 running frames are too few, the 100 paused ones add
    // nothing, and 12 more running ones complete it.
    w->destroy(r->gameObject(), 0.5f);
    runFrames(*w, 20);
    EXPECT_NE(w->find("R"), nullptr);
    w->time().setTimeScale(0);
    runFrames(*w, 100);
    EXPECT_NE(w->find("R"), nullptr) << "paused time does not run the delay down";
    w->time().setTimeScale(1);
    runFrames(*w, 12);
    EXPECT_EQ(w->find("R"), nullptr);
}

TEST(Lifecycle, ComponentAddedToLiveObjectWakesAtOnceAndStartsNextFrame) {
    auto w = makeWorld();
    auto* o = w->createObject("O");
    auto* r = o->addComponent<Recorder>("late");
    EXPECT_THAT(drain(), ElementsAre("late:awake", "late:enable"));
    w->frame(kFrame);
    EXPECT_THAT(drain(), ElementsAre("late:start"));
    // Given a component instead of an object, destroy removes that component alone. It too waits
    // for the end of the frame, so a frame has to run before disable and destroy are heard.
    w->destroy(r);
    w->frame(kFrame);
    EXPECT_THAT(drain(), ElementsAre("late:disable", "late:destroy"));
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    EXPECT_NE(w->find("O"), nullptr) << "destroying a component keeps its object";
}

TEST(Lifecycle, SceneSwitchDestroysTheOldSceneButKeepsPersistentObjects) {
    auto w = makeWorld();
    ASSERT_EQ(w->scenes().loadSceneFromText(kTwoObjects, "first"), "");
    // Marks B to outlive the scene it came from; A and its child are left unmarked and go with
    // that scene.
    w->dontDestroyOnLoad(w->findPath("B"));
    drain();
    ASSERT_EQ(w->scenes().loadSceneFromText(R"({"objects": [{"name": "N"}]})", "second"), "");
    // No frame has run since the load: the old scene is gone by the time loadSceneFromText
    // returns, unlike a plain destroy, which waits for the end of the frame.
    EXPECT_EQ(w->findPath("A"), nullptr);
    EXPECT_NE(w->findPath("B"), nullptr);
    EXPECT_NE(w->findPath("N"), nullptr);
    const auto j = drain();
    EXPECT_NE(std::find(j.begin(), j.end(), "A1:destroy"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "B:destroy"), j.end());
    EXPECT_EQ(w->scenes().activeSceneName(), "second");
}

namespace {

// Writes down being told that its place in the hierarchy changed.
class ParentListener : public Recorder {
    HR_TYPE(ParentListener, Recorder)

  public:
    static void reflect(engine::TypeBuilder<ParentListener>&) {}
    using Recorder::Recorder;
    // Appears in the journal as "L:parent" for a listener labelled L.
    void onTransformParentChanged() override { note("parent"); }
};

} // namespace

TEST(Lifecycle, ALiveComponentHearsThatItsObjectOrAnAncestorWasReparented) {
    enum class Move { Itself, Ancestor, SameParent, UnderInactive, OutOfInactive, Disabled };
    struct Case {
        Move move;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {Move::Itself, {"L:parent"}},
        {Move::Ancestor, {"L:parent"}},
        {Move::SameParent, {}},
        // Switched off or on by the move: onDisable / onEnable say it all (one added
        // under an inactive parent wakes first).
        {Move::UnderInactive, {"L:disable"}},
        {Move::OutOfInactive, {"L:awake", "L:enable"}},
        {Move::Disabled, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.move));
        // A new world for each case, so that no move or switched-off listener carries over into
        // the next.
        auto w = makeWorld();
        w->types().add<ParentListener>();
        GameObject* home = w->createObject("Home");
        GameObject* away = w->createObject("Away");
        GameObject* off = w->createObject("Off");
        off->setActive(false);
        GameObject* holder = w->createObject("Holder", &home->transform());
        GameObject* listenerObject = w->createObject("L", &holder->transform());
        // Moved before the listener is added, so that it has not woken yet. That is why this case
        // expects awake as well as enable when the holder comes out.
        if (c.move == Move::OutOfInactive) holder->transform().setParent(&off->transform());
        auto* listener = listenerObject->addComponent<ParentListener>("L");
        if (c.move == Move::Disabled) listener->setEnabled(false);
        // Lets a live listener get its start over with; the drain then leaves the journal empty,
        // so the move below accounts for everything heard.
        w->frame(kFrame);
        drain();

        switch (c.move) {
        case Move::Itself:
        // The same move as Itself, so the disabled listener's silence comes from its being
        // switched off and not from a different step.
        case Move::Disabled:
            listenerObject->transform().setParent(&away->transform());
            break;
        case Move::Ancestor:
        case Move::OutOfInactive:
            holder->transform().setParent(&away->transform());
            break;
        case Move::SameParent:
            // Sets the parent it already has; nothing changes, so nothing may be reported.
            listenerObject->transform().setParent(&holder->transform());
            break;
        case Move::UnderInactive:
            holder->transform().setParent(&off->transform());
            break;
        }
        EXPECT_EQ(drain(), c.heard);
    }
}
