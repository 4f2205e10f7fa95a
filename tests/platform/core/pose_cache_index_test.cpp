// Cached world poses and the indexed look-ups: what they return must not depend on when
// a pose was last read or on how the index was kept.
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;
using namespace testing_support;

namespace {

// Plain and Special form a two-level type family: a look-up for Plain must also return Special
// components, while a look-up for Special must leave out Plain ones.
class Plain : public Behaviour {
    HR_TYPE(Plain, Behaviour)
  public:
    static void reflect(TypeBuilder<Plain>&) {}
};

class Special : public Plain {
    HR_TYPE(Special, Plain)
  public:
    static void reflect(TypeBuilder<Special>&) {}
};

// The tolerance is absolute and applies to each axis; rotations go through float trigonometry, so
// exact equality would be too strict.
void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(PoseCache, AMovedAncestorMovesEveryDescendantAlreadyRead) {
    World w;
    GameObject* root = w.createObject("Root");
    GameObject* mid = w.createObject("Mid", &root->transform());
    GameObject* leaf = w.createObject("Leaf", &mid->transform());
    mid->transform().setLocalPosition(Vec3(1, 0, 0));
    leaf->transform().setLocalPosition(Vec3(0, 0, 2));
    // Reading the leaf first matters: without a cached pose the changes below would have nothing
    // stale to expose.
    expectNear(leaf->transform().position(), Vec3(1, 0, 2)); // cached now

    // Each kind of change on an ancestor reaches the cached leaf.
    root->transform().setLocalPosition(Vec3(0, 5, 0));
    expectNear(leaf->transform().position(), Vec3(1, 5, 2));
    root->transform().setLocalEulerAngles(Vec3(0, 90, 0));
    // A yaw of 90 degrees takes +Z to +X and +X to -Z. The leaf's offset from the root, (1, 0, 2),
    // becomes (2, 0, -1), and the root's height of 5 is added.
    expectNear(leaf->transform().position(), Vec3(2, 5, -1));
    expectNear(leaf->transform().forward(), Vec3(1, 0, 0));
    mid->transform().setLocalScale(Vec3(2, 2, 2));
    // Mid's scale doubles the leaf's local (0, 0, 2) to (0, 0, 4) but not mid's own offset. The
    // sum (1, 0, 4) turns into (4, 0, -1) under the root's yaw.
    expectNear(leaf->transform().position(), Vec3(4, 5, -1));
    expectNear(leaf->transform().lossyScale(), Vec3(2, 2, 2));
    expectNear(leaf->transform().inverseTransformPoint(Vec3(4, 5, -1)), Vec3(0, 0, 0));
}

// The two siblings are read at different times, so their caches are out of step when the shared
// parent moves.
TEST(PoseCache, ASiblingReadBeforeItsParentMovesStillFollows) {
    World w;
    GameObject* root = w.createObject("Root");
    GameObject* a = w.createObject("A", &root->transform());
    GameObject* b = w.createObject("B", &root->transform());
    a->transform().setLocalPosition(Vec3(1, 0, 0));
    b->transform().setLocalPosition(Vec3(-1, 0, 0));
    (void)a->transform().position(); // only A is read
    root->transform().setPosition(Vec3(10, 0, 0));
    (void)b->transform().position();
    // A was last read before the first move and B after it. The second move has to reach both, so
    // neither the parent's fresh pose nor B's can stand as proof that A is up to date.
    root->transform().setPosition(Vec3(20, 0, 0));
    expectNear(a->transform().position(), Vec3(21, 0, 0));
    expectNear(b->transform().position(), Vec3(19, 0, 0));
}

TEST(PoseCache, ReparentingTakesTheNewParentsPose) {
    World w;
    GameObject* left = w.createObject("Left");
    GameObject* right = w.createObject("Right");
    left->transform().setPosition(Vec3(-10, 0, 0));
    right->transform().setPosition(Vec3(10, 0, 0));
    GameObject* child = w.createObject("Child", &left->transform());
    child->transform().setLocalPosition(Vec3(0, 1, 0));
    GameObject* grandchild = w.createObject("Grandchild", &child->transform());
    grandchild->transform().setLocalPosition(Vec3(0, 1, 0));
    expectNear(grandchild->transform().position(), Vec3(-10, 2, 0));
    // Passing false keeps the local pose, so the world pose changes with the parent. The
    // grandchild was read under Left and is not touched directly, yet it must go from x = -10 to x
    // = 10.
    child->transform().setParent(&right->transform(), false);
    expectNear(grandchild->transform().position(), Vec3(10, 2, 0));
    // Moving the new parent afterwards checks that the child is also linked for later changes, not
    // just recomputed once.
    right->transform().setPosition(Vec3(30, 0, 0));
    expectNear(grandchild->transform().position(), Vec3(30, 2, 0));
    // Without a parent the local pose becomes the world pose, which leaves only the two offsets of
    // 1 in y.
    child->transform().setParent(nullptr, false);
    expectNear(grandchild->transform().position(), Vec3(0, 2, 0));
}

TEST(PoseCache, ADeepChainReadsTheSameAsTheProductOfItsLocalPoses) {
    World w;
    std::vector<Transform*> chain;
    // The remainders by 7 and 3 vary the links, so an error that skips or repeats one link does
    // not cancel out as it could in a uniform chain.
    for (int i = 0; i < 200; ++i) {
        GameObject* o = w.createObject("Link", chain.empty() ? nullptr : chain.back());
        o->transform().setLocalPosition(Vec3(0.5f, 0.01f * float(i % 7), 0));
        o->transform().setLocalEulerAngles(Vec3(0, 1.5f, 0.2f * float(i % 3)));
        chain.push_back(&o->transform());
    }
    (void)chain.back()->position(); // the whole chain is cached
    chain.front()->setLocalPosition(Vec3(0, 3, 0));
    // One change is at the top and one halfway down, so link 150 and the last link both lie below
    // two separate changes.
    chain[100]->setLocalEulerAngles(Vec3(0, -40, 0));
    // The reference result uses only local poses and multiplies parent before child, bypassing the
    // cached world poses entirely.
    Mat4 fromScratch(1.0f);
    for (Transform* t : chain)
        fromScratch = fromScratch * glm::translate(Mat4(1.0f), t->localPosition()) *
                      glm::mat4_cast(t->localRotation());
    expectNear(chain.back()->position(), Vec3(fromScratch[3]));
    // In glm's column-major matrices column 3 holds the translation and column 1 the Y axis, which
    // is what up() should match. The product includes link 150 itself, hence the <= in the loop.
    expectNear(chain[150]->up(), glm::normalize(Vec3([&] {
                   Mat4 m(1.0f);
                   for (int i = 0; i <= 150; ++i)
                       m = m * glm::translate(Mat4(1.0f), chain[i]->localPosition()) *
                           glm::mat4_cast(chain[i]->localRotation());
                   return m;
               }()[1])));
}

TEST(FindIndex, RenamingAndRetaggingMoveAnObjectInTheIndexInCreationOrder) {
    World w;
    GameObject* first = w.createObject("Crate");
    GameObject* second = w.createObject("Barrel");
    GameObject* third = w.createObject("Crate");
    EXPECT_EQ(w.find("Crate"), first);
    first->setName("Box");
    EXPECT_EQ(w.find("Crate"), third);
    EXPECT_EQ(w.find("Box"), first);
    second->setName("Crate"); // older than third: found first again
    EXPECT_EQ(w.find("Crate"), second);
    EXPECT_EQ(w.findPath("Crate"), second);

    third->setTag("cargo");
    first->setTag("cargo");
    // Third received the tag before first did, yet first is returned: order comes from creation,
    // not from when an object entered the tag's list.
    EXPECT_EQ(w.findWithTag("cargo"), first);
    EXPECT_EQ(w.findObjectsWithTag("cargo"), (std::vector<GameObject*>{first, third}));
    first->setTag("Untagged");
    EXPECT_EQ(w.findObjectsWithTag("cargo"), (std::vector<GameObject*>{third}));
    // The look-ups are made after a frame has run, once the destruction has been carried out.
    w.destroy(third);
    w.frame(kFrame);
    EXPECT_EQ(w.findWithTag("cargo"), nullptr);
    EXPECT_EQ(w.find("Crate"), second);
    // A name taken again after the old holder went.
    GameObject* fourth = w.createObject("Crate");
    // Fourth took the name while second still held it. When second goes, the index must fall
    // through to fourth rather than lose the name.
    w.destroy(second);
    w.frame(kFrame);
    EXPECT_EQ(w.find("Crate"), fourth);
}

TEST(FindIndex, TypeListsKeepCreationOrderAcrossSubtypesAndReuseTheCallersList) {
    World w;
    std::vector<Plain*> found;
    auto* a = w.createObject("a")->addComponent<Special>();
    auto* b = w.createObject("b")->addComponent<Plain>();
    GameObject* c = w.createObject("c");
    auto* cLater = c->addComponent<Special>();
    auto* d = a->gameObject()->addComponent<Plain>(); // on the oldest object, made last
    w.findObjectsOfType(found);
    // The order is that of the components' creation, not of their objects: d sits on the oldest
    // object but was added last, so it comes last.
    EXPECT_EQ(found, (std::vector<Plain*>{a, b, cLater, d}));
    // The buffer's address is kept to prove reuse: the next result has three entries, which fit in
    // the room already allocated for four.
    Plain* const* storage = found.data();
    c->setActive(false);
    w.findObjectsOfType(found);
    EXPECT_EQ(found, (std::vector<Plain*>{a, b, d}));
    EXPECT_EQ(found.data(), storage) << "the caller's list is refilled, not replaced";
    w.findObjectsOfType(found, true);
    EXPECT_EQ(found.size(), 4u);
    EXPECT_EQ(w.findObjectOfType<Special>(true), a);
    w.destroy(b);
    w.destroy(a); // the component only; d stays on its object
    w.frame(kFrame);
    EXPECT_EQ(w.findObjectsOfType<Plain>(true), (std::vector<Plain*>{cLater, d}));
    EXPECT_EQ(w.findObjectOfType<Special>(true), cLater);
    // The remaining Special belongs to the inactive object c, so it is found only when inactive
    // objects are asked for.
    EXPECT_EQ(w.findObjectOfType<Special>(), nullptr);
}

TEST(FindIndex, VisitingATypeSeesWhatTheListWouldHoldAndStopsWhenAsked) {
    World w;
    auto* a = w.createObject("a")->addComponent<Special>();
    GameObject* hidden = w.createObject("hidden");
    auto* h = hidden->addComponent<Plain>();
    auto* b = w.createObject("b")->addComponent<Plain>();
    hidden->setActive(false);
    auto visitAll = [&](bool includeInactive) {
        std::vector<Plain*> seen;
        // The comma expression records the component and then yields true, which tells the walk to
        // go on.
        w.forEachObjectOfType<Plain>([&](Plain* p) { return seen.push_back(p), true; },
                                     includeInactive);
        return seen;
    };
    EXPECT_EQ(visitAll(false), w.findObjectsOfType<Plain>());
    EXPECT_EQ(visitAll(false), (std::vector<Plain*>{a, b}));
    EXPECT_EQ(visitAll(true), (std::vector<Plain*>{a, h, b}));
    int visits = 0;
    // The first visit makes the count 1, so the test 1 < 1 is false and the walk must end there
    // although a second active component exists.
    w.forEachObjectOfType<Plain>([&](Plain*) { return ++visits < 1; });
    EXPECT_EQ(visits, 1) << "returning false ends the walk";
}

} // namespace
