// The moving props and the pieces that ride on other objects.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "missions/arrow_cortine.h"
#include "missions/decorations.h"
#include "play/game_fixture.h"

using namespace game;
using namespace testing_support;

namespace {

// Runs small prop behaviours through short scenes and checks what a player would notice: which
// objects show, where they stand, how they are turned and what reaches the log. A test hands
// `load` a few JSON objects, lets frames pass so the components can start and update, and then
// looks objects up again by path. `g` is a fresh world for each test, so nothing carries over
// between them. Timed checks count frames at 60 to the second, and the expected positions and
// angles follow from that.
struct PropsFixture : ::testing::Test {
    GameWorld g;
    // `objects` is a comma-separated list without its brackets, so one call can place several. The
    // helper returns void because ASSERT_EQ can only be used in a function that does.
    void load(const std::string& objects) {
        ASSERT_EQ(g.load(R"({"objects": [)" + objects + "]}"), "");
    }
    // Adding one half makes the cast round to the nearest frame instead of cutting off: 0.9 s is
    // 54 frames even if the float product falls just short of 54.
    void seconds(float s) { g.frames(static_cast<int>(s * 60 + 0.5f)); }
    bool shown(const char* path) { return g.at(path)->activeSelf(); }
};

// A and C start shown and B hidden, so after the first frame the component must itself have hidden
// C.
const char* kThreeSets = R"(
  {"name": "Arrows", "components": [{"type": "arrowCortine", "fields": {"waitTime": 0.5,
     "sets": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}]}}]},
  {"id": "a", "name": "A"}, {"id": "b", "name": "B", "active": false}, {"id": "c", "name": "C"})";

TEST_F(PropsFixture, ArrowSetsBlinkOneAtATimeRoundAndRound) {
    load(kThreeSets);
    g.frames(1);
    auto only = [&](const char* on) {
        for (const char* s : {"A", "B", "C"})
            EXPECT_EQ(shown(s), std::string(s) == on) << s << " while " << on << " should show";
    };
    only("A");
    seconds(0.5f);
    only("B");
    seconds(0.5f);
    only("C");
    // The third wait wraps from the last set back to the first.
    seconds(0.5f);
    only("A");
}

TEST_F(PropsFixture, OneArrowSetStaysShownAndNoSetsOnlyWait) {
    load(
        R"({"name": "One", "components": [{"type": "arrowCortine", "fields": {"waitTime": 0.25, "sets": [{"ref": "a"}]}}]},
            {"id": "a", "name": "A", "active": false},
            {"name": "None", "components": [{"type": "arrowCortine", "fields": {"waitTime": 0.25}}]})");
    // The lone set starts hidden, so it has to be switched on, and each further wait must wrap
    // onto the same index 0. The object without sets must get through the same waits with its
    // index unmoved.
    for (int i = 0; i < 5; ++i) {
        seconds(0.25f);
        EXPECT_TRUE(shown("A"));
        EXPECT_EQ(g.at("One")->getComponent<arrowCortine>()->index, 0);
        EXPECT_EQ(g.at("None")->getComponent<arrowCortine>()->index, 0);
    }
}

TEST_F(PropsFixture, TheBobbingDecorationTurnsAtItsLimits) {
    struct Case {
        float y;
        bool up, down;
        float dy; // after one second at 1 m/s
        const char* line;
    };
    // One second at 1 m/s brings the outside cases just to their limit, -1 to 0 and 4 to 3, and
    // takes the inside ones from 1 to 2 or 0, so no case turns round while it is measured.
    const Case cases[] = {
        {-1.0f, false, true, +1.0f, "1"}, // under the lower limit: up
        {4.0f, true, false, -1.0f, "2"},  // over the upper limit: down
        {1.0f, true, false, +1.0f, "3"},  // between, on its way up
        {1.0f, false, true, -1.0f, "4"},  // between, on its way down
        {1.0f, false, false, 0.0f, ""},   // between with neither flag: still
    };
    for (const Case& c : cases) {
        GameWorld w;
        ASSERT_EQ(w.load(R"({"objects": [{"name": "Snowman", "components": [{"type": "SnowManMove",
            "fields": {"Lowerlimit": 0, "Uperlimit": 3, "MoveSpeed": 1}}]}]})"),
                  "");
        engine::GameObject* o = w.at("Snowman");
        auto* s = o->getComponent<SnowManMove>();
        w.frames(1); // start sets `movedownward`
        o->transform().setPosition({0, c.y, 0});
        // The flags are set after the first frame because start would otherwise overwrite the
        // case's choice.
        s->moveUpward = c.up;
        s->movedownward = c.down;
        // Lines logged by the first frame must not count as the case's own.
        const std::size_t logFrom = w.world->log().lines().size();
        w.frames(30, 1.0f / 30); // one second, staying inside the limits
        EXPECT_NEAR(o->transform().position().y - c.y, c.dy, 0.05f) << "from " << c.y;
        if (*c.line) {
            EXPECT_TRUE(w.world->log().contains(c.line, logFrom)) << c.line;
        }
    }
}

TEST_F(PropsFixture, TheBobbingDecorationSaysWhereItGoesOnlyWhenThatChanges) {
    load(R"({"name": "Snowman", "position": [0, 1, 0], "components": [{"type": "SnowManMove",
            "fields": {"Lowerlimit": 0, "Uperlimit": 3, "MoveSpeed": 1}}]})");
    const std::size_t before = g.world->log().lines().size();
    // From 1 m the path is 1 m down, 3 up, 3 down and 3 up, which makes ten seconds with three
    // turns.
    seconds(10); // down, up, up, down ...: a handful of turns, not 600 lines
    EXPECT_LT(g.world->log().lines().size() - before, 20u);
}

TEST_F(PropsFixture, SpinnersTurnAboutTheirOwnAndTheWorldsVerticalAxes) {
    // The 90 degree tilt about Z lays each object's own Y axis on its side. Untilted, both
    // spinners would end in the same rotation and the test could not tell them apart.
    load(
        R"({"name": "Sign", "rotation": [0, 0, 90], "components": [{"type": "CameraRotate", "fields": {"speed": 90}}]},
            {"name": "Crane", "rotation": [0, 0, 90], "components": [{"type": "RotateAround", "fields": {"Speed": 90}}]})");
    const engine::Quat sign0 = g.at("Sign")->transform().rotation();
    const engine::Quat crane0 = g.at("Crane")->transform().rotation();
    g.frames(60);
    const engine::Quat quarterY = glm::angleAxis(glm::radians(90.0f), engine::Vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value. The bound
    // lets through a difference of about 1.6 degrees.
    auto same = [](engine::Quat a, engine::Quat b) { return std::abs(glm::dot(a, b)) > 0.9999f; };
    // A factor on the right turns about the object's own axis, one on the left about the world's.
    EXPECT_TRUE(same(g.at("Sign")->transform().rotation(), sign0 * quarterY)) << "own axis";
    EXPECT_TRUE(same(g.at("Crane")->transform().rotation(), quarterY * crane0)) << "world axis";
}

TEST_F(PropsFixture, HidingAtStartAndOnRequest) {
    load(R"({"name": "Off", "components": [{"type": "off_itself"}]},
            {"name": "Hide", "components": [{"type": "HIDEME"}]})");
    g.frames(1);
    EXPECT_FALSE(shown("Off"));
    EXPECT_TRUE(shown("Hide"));
    g.at("Hide")->getComponent<HIDEME>()->hideMe();
    EXPECT_FALSE(shown("Hide"));
}

TEST_F(PropsFixture, AnObjectFetchesItsParentAfterASecondAndRidesOnIt) {
    load(
        R"({"name": "Hook", "position": [5, 2, 0], "components": [{"type": "myParent", "fields": {"myParentt": {"ref": "crane"}}}]},
            {"id": "crane", "name": "Crane", "position": [40, 0, 0]})");
    seconds(0.9f);
    EXPECT_EQ(g.at("Hook")->transform().parent(), nullptr);
    seconds(0.2f);
    engine::GameObject* crane = g.at("Crane");
    ASSERT_NE(g.at("Crane/Hook"), nullptr) << "the hook rides on the crane";
    // The crane comes to the hook, from x = 40 to the hook's place, and not the other way round.
    EXPECT_EQ(crane->transform().position(), engine::Vec3(5, 2, 0));
    crane->transform().setPosition({5, 2, 10});
    EXPECT_EQ(g.at("Crane/Hook")->transform().position(), engine::Vec3(5, 2, 10));
}

TEST_F(PropsFixture, AnObjectRidesOnTheCurrentTruckWhereItWasPut) {
    load(
        R"({"name": "Trucks", "components": [{"type": "TruckSwitchManager", "fields": {"currentTruck": {"ref": "truck"}}}]},
            {"id": "truck", "name": "Truck", "position": [10, 0, 0]},
            {"name": "Arrow", "position": [10, 5, 0], "components": [{"type": "iamchildof"}]})");
    g.frames(1);
    ASSERT_NE(g.at("Truck/Arrow"), nullptr);
    // The arrow keeps its world position when attached: (10, 5, 0) less the truck's (10, 0, 0)
    // leaves (0, 5, 0).
    EXPECT_EQ(g.at("Truck/Arrow")->transform().localPosition(), engine::Vec3(0, 5, 0));
}

} // namespace
