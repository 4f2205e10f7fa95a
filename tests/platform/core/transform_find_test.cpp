/*
 * Checks how objects are placed in a hierarchy and how they are looked up, along with seeded
 * random ranges. The transform tests build small parent and child pairs, change the link or the
 * parent's pose, and compare world values within a tolerance. The lookup tests contrast searches
 * that skip inactive objects with path lookups and with type searches told to include them. Two
 * small behaviours, one derived from the other, show that a search by base type also returns
 * subtypes.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;
using namespace testing_support;

namespace {
// Compares each axis with a tolerance, because rotation and scaling in float arithmetic seldom
// land on exact values.
void expectNearPosition(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(Transform, ReparentingKeepsTheWorldPose) {
    auto w = makeWorld();
    auto* parent = w->createObject("parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    auto* child = w->createObject("child");
    child->transform().setPosition({1, 2, 3});
    child->transform().setEulerAngles({0, 45, 0});

    // Keeping the world pose means that the local values are worked out anew against the parent.
    // Its scale of 2, for example, has to be offset by a local scale of 0.5 for the child's world
    // scale to remain 1.
    ASSERT_TRUE(child->transform().setParent(&parent->transform()));
    expectNearPosition(child->transform().position(), {1, 2, 3});
    expectNearPosition(child->transform().forward(),
                       quatFromEulerDegrees({0, 45, 0}) * Vec3(0, 0, 1));
    expectNearPosition(child->transform().lossyScale(), {1, 1, 1});

    // Moving the parent carries the child.
    parent->transform().translate({0, 5, 0});
    // The parent is turned about the y axis, which leaves y alone, and its scale does not multiply
    // the move: 2 + 5 = 7.
    expectNearPosition(child->transform().position(), {1, 7, 3});

    ASSERT_TRUE(child->transform().setParent(nullptr));
    expectNearPosition(child->transform().position(), {1, 7, 3});
}

TEST(Transform, ReparentingWithoutKeepingPoseUsesTheLocalPose) {
    auto w = makeWorld();
    auto* parent = w->createObject("parent");
    parent->transform().setPosition({10, 0, 0});
    auto* child = w->createObject("child");
    child->transform().setLocalPosition({1, 0, 0});
    // With false the local offset is kept and read against the new parent, so the child moves in
    // the world: 10 + 1 = 11.
    child->transform().setParent(&parent->transform(), false);
    expectNearPosition(child->transform().position(), {11, 0, 0});
}

TEST(Transform, RefusesAParentInsideItsOwnSubtree) {
    auto w = makeWorld();
    auto* a = w->createObject("a");
    auto* b = w->createObject("b", &a->transform());
    // b already hangs below a, so accepting this would close a loop in the hierarchy. The call
    // reports false and leaves the existing link as it was.
    EXPECT_FALSE(a->transform().setParent(&b->transform()));
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    auto w = makeWorld();
    auto* o = w->createObject("o");
    o->transform().setPosition({0, 0, 0});
    o->transform().lookAt({10, 0, 10});
    // forward() is a unit vector, so the distance to the target drops out and about (0.707, 0,
    // 0.707) remains.
    expectNearPosition(o->transform().forward(), glm::normalize(Vec3(1, 0, 1)));
}

TEST(Transform, EulerRoundTrip) {
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(-45, 170, 5), Vec3(0, -90, 0)}) {
        Quat q = quatFromEulerDegrees(e);
        Quat back = quatFromEulerDegrees(eulerDegreesFromQuat(q));
        // q and -q are the same rotation, hence the absolute value; a dot product of 1 means
        // equal. Comparing the angles directly could fail, since different Euler angles can
        // describe one rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Find, ByNameTagAndTypeSkipInactiveObjects) {
    auto w = makeWorld();
    ASSERT_EQ(w->scenes().loadSceneFromText(R"({"objects": [
      {"name": "Canvas", "children": [
        {"name": "Panel", "active": false, "children": [{"name": "Hidden", "tag": "Player",
          "components": [{"type": "Recorder", "fields": {"label": "hidden"}}]}]},
        {"name": "Shown", "tag": "Player", "components": [{"type": "Recorder", "fields": {"label": "shown"}}]}]}
    ]})"),
              "");
    // Hidden is not marked inactive itself. Its parent Panel is, and that is enough to hide it
    // from find(), even when the full path is given.
    EXPECT_EQ(w->find("Hidden"), nullptr);
    EXPECT_EQ(w->find("Canvas/Panel/Hidden"), nullptr);
    ASSERT_NE(w->findPath("Canvas/Panel/Hidden"), nullptr) << "paths find inactive objects";
    EXPECT_EQ(w->findWithTag("Player")->name(), "Shown");
    EXPECT_EQ(w->findObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(w->findObjectOfType<Recorder>()->label, "shown");
    // Passing true includes inactive objects, so the hidden recorder is counted too.
    EXPECT_EQ(w->findObjectsOfType<Recorder>(true).size(), 2u);
    // Child indices count inactive children as well: Panel is 0 and Shown is 1.
    EXPECT_EQ(w->findPath("Canvas")->transform().child(1)->gameObject().name(), "Shown");
    EXPECT_EQ(w->findPath("Canvas/Panel/Hidden")->path(), "Canvas/Panel/Hidden");
}

TEST(Random, SeedReplaysTheSameSequenceAndStaysInRange) {
    Random a(7), b(7);
    // Both generators must draw the same number of times to stay in step. The upper bound is
    // exclusive, so range(3, 9) gives 3 to 8.
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(3, 9);
        EXPECT_EQ(x, b.range(3, 9));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 9);
    }
    EXPECT_EQ(a.range(5, 5), 5) << "empty range gives its start";
}

namespace {
class Quiet : public Behaviour {
    HR_TYPE(Quiet, Behaviour)
  public:
    static void reflect(TypeBuilder<Quiet>&) {}
};
// Overrides update() where its base does not, so the two types must differ in hasUpdate although
// one derives from the other.
class LoudQuiet : public Quiet {
    HR_TYPE(LoudQuiet, Quiet)
  public:
    static void reflect(TypeBuilder<LoudQuiet>&) {}
    int updates = 0;
    void update() override { ++updates; }
};
} // namespace

TEST(Find, ByBaseTypeTakesTheEarliestCreatedAcrossSubtypes) {
    auto w = makeWorld();
    // Created first but switched off below. The plain search has to pass over it to the next
    // oldest match, while the search with true returns it.
    auto* inactive = w->createObject("a")->addComponent<LoudQuiet>();
    inactive->gameObject()->setActive(false);
    auto* first = w->createObject("b")->addComponent<Quiet>();
    auto* second = w->createObject("c")->addComponent<LoudQuiet>();
    EXPECT_EQ(w->findObjectOfType<Quiet>(), first);
    EXPECT_EQ(w->findObjectOfType<Quiet>(true), inactive);
    EXPECT_EQ(w->findObjectOfType<LoudQuiet>(), second);
    EXPECT_EQ(w->findObjectsOfType<Quiet>(), (std::vector<Quiet*>{first, second}));
    w->destroy(first->gameObject());
    w->frame(kFrame);
    EXPECT_EQ(w->findObjectOfType<Quiet>(), second);
    // Only one frame has run in this test, so exactly one update is due.
    EXPECT_EQ(second->updates, 1) << "an inherited override still gets its frames";
    EXPECT_FALSE(typeOf<Quiet>()->hasUpdate);
    EXPECT_TRUE(typeOf<LoudQuiet>()->hasUpdate);
}
