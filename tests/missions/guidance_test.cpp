// The guidance arrow: which way it points, when it goes out, and where it removes itself.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "missions/guidance.h"
#include "platform/core/scene_manager.h"
#include "platform/media/mesh_renderer.h"
#include "play/game_fixture.h"

using namespace game;
using namespace testing_support;

namespace {

// The arrow starts pitched and rolled so that the tests can see it being levelled. extra follows
// the arrow's object in the list, so a non-empty one needs a leading comma.
std::string scene(const std::string& extra) {
    return R"({"objects": [
  {"name": "Arrow", "position": [0, 5, 0], "rotation": [25, 0, 15], "components": [{"type": "Helper", "fields": {"DistanceToHide": 10}}],
   "children": [{"name": "Pointer", "components": [{"type": "MeshRenderer"}]},
                {"name": "Second", "components": [{"type": "MeshRenderer"}]}]})" +
           extra + "]}";
}
const char* kParkPlace = R"(, {"name": "Bay", "tag": "ParkPlace", "position": [40, 5, 0]})";
// Bay, Trailer and Goal lie in three different directions from the arrow, so facing() cannot pass
// for the wrong one. All share the arrow's height of 5, which makes distances purely horizontal.
const char* kSteps = R"(,
  {"name": "Trailer", "position": [0, 5, 40], "components": [{"type": "GuidanceTarget", "fields": {"order": 0}}]},
  {"name": "Goal", "position": [-40, 5, 0], "components": [{"type": "GuidanceTarget", "fields": {"order": 100}}]})";

// load() must run before h or the helpers are used. It already steps one frame, which counts
// towards the arrow's start.
struct GuidanceFixture : ::testing::Test {
    GameWorld g;
    Helper* h = nullptr;
    void load(const std::string& extra, const std::string& sceneName = "test") {
        ASSERT_EQ(g.world->scenes().loadSceneFromText(scene(extra), sceneName), "");
        g.frames(1);
        // The arrow may have removed itself by now, as it does in the Garage; h then stays null.
        if (auto* a = g.at("Arrow")) h = a->getComponent<Helper>();
    }
    engine::Transform& arrow() { return g.at("Arrow")->transform(); }
    bool lit() { return g.at("Arrow/Pointer")->getComponent<engine::MeshRenderer>()->enabled(); }
    // The arrow's facing in the ground plane, against the way to `where`.
    float facing(const char* where) {
        // Gives the cosine of the angle between the two: 1 is dead on, 0 is square to it, and
        // 0.999 allows about 2.5 degrees. The arrow's own forward is not flattened, so leftover
        // pitch lowers the result too.
        engine::Vec3 to = g.at(where)->transform().position() - arrow().position();
        return glm::dot(glm::normalize(engine::Vec3(to.x, 0, to.z)), arrow().forward());
    }
};

TEST_F(GuidanceFixture, StartsAfterAMomentAndPointsAtTheParkingPlace) {
    load(kParkPlace);
    EXPECT_FALSE(h->Started);
    g.frames(3);
    ASSERT_TRUE(h->Started);
    EXPECT_EQ(h->Target.get(), g.at("Bay"));
    EXPECT_GT(facing("Bay"), 0.999f);
    // The tilt of 25 and 15 degrees in the scene would give about 0.88 here.
    EXPECT_NEAR(arrow().up().y, 1.0f, 1e-3f) << "no roll or pitch left";
    EXPECT_TRUE(lit());
}

TEST_F(GuidanceFixture, WithNothingToPointAtItOnlyKeepsItsHeading) {
    load("");
    arrow().setEulerAngles({25, 70, 15});
    // Taken before the frames run, as the heading to be kept; it still has the pitch, so it is
    // flattened before comparing.
    const engine::Vec3 f = arrow().forward();
    g.frames(3);
    EXPECT_EQ(h->Target.get(), nullptr);
    const engine::Vec3 level = glm::normalize(engine::Vec3(f.x, 0, f.z));
    EXPECT_GT(glm::dot(arrow().forward(), level), 0.999f);
    EXPECT_NEAR(arrow().up().y, 1.0f, 1e-3f);
}

TEST_F(GuidanceFixture, GoesOutAtExactlyTheDistanceToHideAndStaysOut) {
    load(kParkPlace);
    g.frames(3);
    arrow().setPosition({29.5f, 5, 0});
    g.frames(1);
    EXPECT_TRUE(lit()) << "10.5 m away";
    // The bay is at x 40, so x 30 leaves exactly 10: the limit itself counts as near enough.
    arrow().setPosition({30, 5, 0});
    g.frames(1);
    EXPECT_FALSE(lit()) << "exactly 10 m away";
    EXPECT_FALSE(g.at("Arrow/Second")->getComponent<engine::MeshRenderer>()->enabled())
        << "every piece of the arrow goes out";
    arrow().setPosition({-100, 5, 0});
    g.frames(5);
    EXPECT_FALSE(lit()) << "moving away does not bring it back";
}

TEST_F(GuidanceFixture, InTheGarageTheArrowRemovesItself) {
    load(kParkPlace, "Garage");
    g.frames(2);
    EXPECT_EQ(g.at("Arrow"), nullptr);
}

TEST_F(GuidanceFixture, MarkedStepsComeFirstInOrderAndEachLightsTheArrowAgain) {
    load(std::string(kParkPlace) + kSteps);
    g.frames(3);
    // The trailer wins over the parking place, which is in the scene too, and over the goal, whose
    // order is 100 against 0.
    EXPECT_EQ(h->Target.get(), g.at("Trailer"));
    EXPECT_GT(facing("Trailer"), 0.999f);
    arrow().setPosition({0, 5, 35}); // at the trailer: out
    g.frames(1);
    EXPECT_FALSE(lit());

    // Reaching a step moves the target on. The goal is then about 53 m away, well beyond the
    // hiding distance, so the arrow stays lit.
    g.at("Trailer")->getComponent<GuidanceTarget>()->reached();
    g.frames(1);
    EXPECT_EQ(h->Target.get(), g.at("Goal"));
    EXPECT_TRUE(lit()) << "a new step lights it again";
    EXPECT_GT(facing("Goal"), 0.999f);

    // Switched off rather than reached: an inactive step no longer counts as a target either.
    g.at("Goal")->setActive(false);
    g.frames(1);
    EXPECT_EQ(h->Target.get(), g.at("Bay")) << "no step left: back to the parking place";
}

} // namespace
