// The level layout against the county it was made for: every route runs on a road, a
// bot can follow it, and the pass's fail zones lie in the drop below the road.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "world_fixture.h"

namespace haulroad_test {
namespace {

using engine::Vec3;
using nlohmann::json;

/// Points of a route (and between its waypoints, every 2 m) with no road, yard or ramp
/// under them; empty when the whole route is on the road.
std::vector<std::string> roadlessPoints(const engine::PhysicsWorld& physics, const json& route) {
    std::vector<std::string> bad;
    // Handles the waypoints themselves. The default ray starts 5 m above the point and ends 1 m
    // below it, and the first thing it meets must be tagged env, lie outside the ground tiles and
    // be within 0.3 m of the point's height. Anything overhead within those 5 m is hit first and
    // judged in the road's place.
    auto check = [&](const Vec3& p) {
        const GroundProbe g = probe(physics, p);
        if (g.hit && g.env && !g.bareGround && std::abs(g.surfaceY - p.y) < 0.3f) return;
        std::ostringstream s;
        s << "(" << p.x << ", " << p.y << ", " << p.z << ") "
          << (g.hit ? "over " + g.path + " at y " + std::to_string(g.surfaceY) : "over nothing");
        bad.push_back(s.str());
    };
    for (std::size_t i = 0; i < route.size(); ++i) {
        const Vec3 a = vec3(route[i]);
        check(a);
        // The last waypoint starts no leg, so stop before route[i + 1] would read past the end.
        if (i + 1 == route.size()) break;
        const Vec3 b = vec3(route[i + 1]);
        // Rounds down, so samples are at least 2 m apart: a 9 m leg gives 4 steps and samples at
        // 2.25, 4.5 and 6.75 m. A leg under 4 m gives 0 or 1 steps and no samples, which also
        // keeps a zero-length leg from dividing by zero.
        const int steps = static_cast<int>(glm::length(b - a) / 2.0f);
        for (int k = 1; k < steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            // Between waypoints the road may rise off the straight line (the jump's
            // ramp, a crest), so probe from higher up and allow 1.6 m either way.
            const Vec3 p = a + (b - a) * t;
            // Starting 3 m up, the 6 m ray ends 3 m below the line, so it covers the whole 1.6 m
            // allowance on both sides. The default start of 5 m would leave only 1 m below.
            const GroundProbe g = probe(physics, p, 3.0f);
            if (!(g.hit && g.env && !g.bareGround && std::abs(g.surfaceY - p.y) < 1.6f)) {
                std::ostringstream s;
                s << "between waypoints at (" << p.x << ", " << p.z << ") "
                  << (g.hit ? "over " + g.path : "over nothing");
                bad.push_back(s.str());
            }
        }
    }
    return bad;
}

// Puts each item on its own line and stops after five, since a misplaced road can give hundreds of
// points; callers print the full count themselves.
std::string firstFew(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < 5; ++i)
        out += "\n  " + items[i];
    return out;
}

// The county and the layout are loaded once and shared by the whole suite, so its tests must only
// read them. A test that changes the world has to build its own LoadedCounty, as the moved-road
// test does.
class CountyLayout : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        county = new LoadedCounty();
        layout = new json(loadLayout());
    }
    static void TearDownTestSuite() {
        delete county;
        delete layout;
        county = nullptr;
        layout = nullptr;
    }
    void SetUp() override {
        // The suite-wide setup only stores the load error; checking it here stops each test before
        // its body touches a county that failed to load.
        ASSERT_EQ(county->error, "");
        // loadLayout parses without exceptions, so a missing or malformed file comes back as a
        // discarded value, which is not an object. Stopping here keeps levels() from throwing on
        // it.
        ASSERT_TRUE(layout->is_object()) << "level_layout.json does not parse";
    }
    static const json& levels() { return layout->at("levels"); }

    static LoadedCounty* county;
    static json* layout;
};
LoadedCounty* CountyLayout::county = nullptr;
json* CountyLayout::layout = nullptr;

TEST_F(CountyLayout, HoldsFifteenLevelsInOrderWithStartRouteAndGoal) {
    ASSERT_EQ(levels().size(), 15u);
    for (std::size_t i = 0; i < levels().size(); ++i) {
        const json& level = levels()[i];
        SCOPED_TRACE("level index " + std::to_string(i));
        // The stored index counts from 0 and must equal the place in the array, because tests pick
        // levels by array position.
        EXPECT_EQ(level.at("index").get<int>(), static_cast<int>(i));
        EXPECT_TRUE(level.at("start").contains("position") && level.at("start").contains("yaw"));
        EXPECT_GE(level.at("route").size(), 2u);
        EXPECT_TRUE(level.at("goal").contains("position"));
        // The start marker is 1 m above the first route point.
        const Vec3 start = vec3(level["start"]["position"]);
        const Vec3 first = vec3(level["route"][0]);
        EXPECT_NEAR(start.y - first.y, 1.0f, 1e-3f);
        // Height is zeroed out, so this compares only the ground position, to within 1 mm.
        EXPECT_NEAR(glm::length(Vec3(start.x - first.x, 0, start.z - first.z)), 0.0f, 1e-3f);
    }
}

TEST_F(CountyLayout, EveryRouteRunsOnARoadFromStartToGoal) {
    for (const json& level : levels()) {
        SCOPED_TRACE("level " + std::to_string(level["number"].get<int>()) + " " +
                     level["mission"].get<std::string>());
        const auto bad = roadlessPoints(county->physics(), level["route"]);
        EXPECT_TRUE(bad.empty()) << bad.size() << " points off the road:" << firstFew(bad);
        // The start is lowered 1 m to road height first. From the marker itself the ray would
        // begin 6 m above the road and, being 6 m long, end right at the surface.
        const GroundProbe start =
            probe(county->physics(), vec3(level["start"]["position"]) - Vec3(0, 1, 0));
        EXPECT_TRUE(start.hit && start.env && !start.bareGround) << "start over " << start.path;
    }
}

TEST_F(CountyLayout, MissionPointsSitOnTheRoad) {
    for (const json& level : levels()) {
        SCOPED_TRACE("level " + std::to_string(level["number"].get<int>()));
        // Pick-ups, spawn poses and respawn poses float 1 m above the road: probe from the road.
        const Vec3 lift(0, 1, 0);
        // Gathers every point at road height under the name of its list, so one loop can check
        // them all and a failure says which kind is wrong.
        std::vector<std::pair<std::string, Vec3>> points;
        points.emplace_back("goal", vec3(level["goal"]["position"]));
        // Read without a contains check, so every level needs a pickups array, even an empty one;
        // the lists below are optional.
        for (const json& p : level["pickups"])
            points.emplace_back("pickup", vec3(p) - lift);
        if (level.contains("busStops"))
            for (const json& p : level["busStops"])
                points.emplace_back("busStops", vec3(p["position"]));
        // A checkpoint is where the reset puts the truck, like a safe point.
        for (const char* list : {"safePoints", "checkpoints"})
            if (level.contains(list))
                for (const json& p : level[list])
                    points.emplace_back(list, vec3(p["position"]) - lift);
        if (level.contains("trailer")) {
            // Only the trailer's own pose floats; its hitch and approach points are already at
            // road height.
            points.emplace_back("trailer", vec3(level["trailer"]["position"]) - lift);
            points.emplace_back("hitch", vec3(level["trailer"]["hitch"]));
            points.emplace_back("approach", vec3(level["trailer"]["approach"]));
        }
        if (level.contains("parkingBay"))
            points.emplace_back("parkingBay", vec3(level["parkingBay"]["center"]));
        if (level.contains("dropSpot")) points.emplace_back("dropSpot", vec3(level["dropSpot"]));
        if (level.contains("trafficPath"))
            for (const json& p : level["trafficPath"])
                points.emplace_back("trafficPath", vec3(p));
        for (const auto& [what, p] : points) {
            const GroundProbe g = probe(county->physics(), p);
            EXPECT_TRUE(g.hit && g.env && !g.bareGround && std::abs(g.surfaceY - p.y) < 0.3f)
                << what << " at (" << p.x << ", " << p.y << ", " << p.z << ") over "
                << (g.hit ? g.path + " at y " + std::to_string(g.surfaceY) : "nothing");
        }
    }
}

TEST_F(CountyLayout, RoutesAreSpacedAndTurnedForASimpleBot) {
    for (const json& level : levels()) {
        SCOPED_TRACE("level " + std::to_string(level["number"].get<int>()));
        const json& route = level["route"];
        for (std::size_t i = 0; i + 1 < route.size(); ++i) {
            const Vec3 a = vec3(route[i]), b = vec3(route[i + 1]);
            // Length seen from above, used as the divisor for the grade: a 6 m rise over 40 m
            // gives 0.15, within the 0.17 limit.
            const float plan = glm::length(Vec3(b.x - a.x, 0, b.z - a.z));
            EXPECT_LE(glm::length(b - a), 40.0f) << "leg " << i;
            EXPECT_GT(plan, 0.1f) << "repeated waypoint " << i;
            // The quarry haul road is the steepest at about 15%.
            EXPECT_LE(std::abs(b.y - a.y) / plan, 0.17f) << "leg " << i;
            if (i + 2 >= route.size()) continue;
            const Vec3 c = vec3(route[i + 2]);
            // Headings are measured from +z towards +x: a leg along +z is 0 degrees, one along +x
            // is 90.
            const float h0 = std::atan2(b.x - a.x, b.z - a.z),
                        h1 = std::atan2(c.x - b.x, c.z - b.z);
            float turn = std::abs(glm::degrees(h1 - h0));
            // Takes the short way round: headings of 170 and -170 degrees differ by 340, which is
            // really a turn of 20.
            if (turn > 180) turn = 360 - turn;
            EXPECT_LE(turn, 100.0f) << "at waypoint " << i + 1;
        }
    }
}

TEST_F(CountyLayout, FailZonesLieInTheDropBelowThePassRoad) {
    int levelsWithZones = 0;
    for (const json& level : levels()) {
        if (!level.contains("failZones")) continue;
        ++levelsWithZones;
        SCOPED_TRACE("level " + std::to_string(level["number"].get<int>()));
        for (const json& zone : level["failZones"]) {
            const Vec3 c = vec3(zone["center"]), s = vec3(zone["size"]);
            const float top = c.y + s.y / 2;
            int over = 0;
            for (const json& p : level["route"]) {
                const Vec3 w = vec3(p);
                // Only waypoints inside the zone's footprint, seen from above, are compared with
                // its top.
                if (std::abs(w.x - c.x) > s.x / 2 || std::abs(w.z - c.z) > s.z / 2) continue;
                ++over;
                // With a centre at y -20 and a height of 10 the top is at -15, so the road points
                // above must be higher than -12.
                EXPECT_LT(top, w.y - 3.0f)
                    << zone["name"] << " reaches up to the road at " << w.x << ", " << w.z;
            }
            // Without a waypoint over the zone the depth check above would have compared nothing
            // and still passed.
            EXPECT_GT(over, 0) << zone["name"] << " is not under the route";
            // The zone lies on the gorge floor: near each of its corners (away from the
            // roads and their rock piers) the ground is right under its bottom.
            for (float sx : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    // 5 m in from both sides of the corner and 0.5 m above the zone's bottom.
                    const Vec3 p(c.x + sx * (s.x / 2 - 5), c.y - s.y / 2 + 0.5f,
                                 c.z + sz * (s.z / 2 - 5));
                    // The ray starts at the point itself, so the road high above cannot be hit in
                    // place of the gorge floor.
                    const GroundProbe g = probe(county->physics(), p, 0.0f);
                    // The point is 0.5 m above the bottom, so a limit of 1.5 m lets the floor lie
                    // at most 1 m below the zone.
                    EXPECT_TRUE(g.hit && g.bareGround && g.surfaceY > p.y - 1.5f)
                        << zone["name"] << " corner (" << p.x << ", " << p.z << ") over "
                        << (g.hit ? g.path : "nothing");
                }
        }
    }
    EXPECT_EQ(levelsWithZones, 2); // the pass and the trailer over the pass
}

TEST_F(CountyLayout, TheSlowMotionBoxSpansTheJumpOnTheRoute) {
    const engine::GameObject* ramp = county->world->findPath("World/Pass/Jump/Ramp");
    ASSERT_NE(ramp, nullptr);
    const Vec3 r = ramp->transform().position();
    for (const json& level : levels()) {
        if (!level.contains("slowMo")) continue;
        const Vec3 c = vec3(level["slowMo"]["center"]), s = vec3(level["slowMo"]["size"]);
        EXPECT_LE(std::abs(r.x - c.x), s.x / 2);
        EXPECT_LE(std::abs(r.z - c.z), s.z / 2);
        int inside = 0;
        for (const json& p : level["route"]) {
            const Vec3 w = vec3(p);
            // Each waypoint adds 1 if it is inside the box on all three axes. Height counts here,
            // unlike for the ramp above, so a box hanging clear of the road fails.
            inside += std::abs(w.x - c.x) <= s.x / 2 && std::abs(w.y - c.y) <= s.y / 2 &&
                      std::abs(w.z - c.z) <= s.z / 2;
        }
        EXPECT_GT(inside, 0) << "level " << level["number"];
    }
}

// Shows that roadlessPoints really reports a missing road, which the passing route tests cannot
// prove. It loads its own county because it moves part of it.
TEST(CountyLayoutChecks, AMovedRoadLeavesItsRouteWithoutRoad) {
    LoadedCounty county;
    ASSERT_EQ(county.error, "");
    const json layout = loadLayout();
    const json& sprint = layout["levels"][1]; // the highway sprint
    // The route must be clean before the move, or the points counted afterwards would prove
    // nothing.
    ASSERT_TRUE(roadlessPoints(county.physics(), sprint["route"]).empty());
    engine::GameObject* straight = county.world->findPath("World/Highway/Straight");
    ASSERT_NE(straight, nullptr);
    // Static colliders are placed when enabled: move the road while it is switched off.
    straight->setActive(false);
    straight->transform().setPosition(straight->transform().position() + Vec3(0, 0, 30));
    straight->setActive(true);
    // One step lets physics take up the collider's new place before the rays are cast.
    county.world->frame(engine::GameTime::kFixedStep);
    // Samples are at least 2 m apart, so more than 300 bad points means roughly 600 m of route
    // lost its road.
    EXPECT_GT(roadlessPoints(county.physics(), sprint["route"]).size(), 300u);
    // The first level's route does not use this straight, so it must stay clean: only the moved
    // road may cause reports.
    EXPECT_TRUE(roadlessPoints(county.physics(), layout["levels"][0]["route"]).empty());
}

} // namespace
} // namespace haulroad_test
