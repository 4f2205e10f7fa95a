// Setting up a level of the difficulty track, its escape helicopter, and the armoured
// truck's fights: placement by level number and chosen weapon, the level-1 grant given
// once, enemies falling to fire and paying, mines and a destroyed truck failing the
// level with the matching cause.
#include <gtest/gtest.h>

#include "platform/core/game_time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "play/track/armoured_truck.h"
#include "play/track/enemy.h"
#include "play/track/helicopter.h"
#include "play/track/mine.h"
#include "play/track/player_position_holdar.h"
#include "shop/store_controller.h"
#include "track_fixture.h"

using namespace game;
using namespace testing_support;

namespace {

// Builds an object with its own leading comma, ready to be appended to a scene. `i` ends up in the
// ids and the name (truck0, Truck0, armour0), and `at` is JSON text such as "[0, 0.5, 0]". The
// truck is authored inactive, so a truck found active was switched on by the level's setup.
std::string truck(int i, const char* at) {
    return std::string(R"(,
  {"id": "truck)") +
           std::to_string(i) + R"(", "name": "Truck)" + std::to_string(i) +
           R"(", "tag": "Player", "active": false, "position": )" + at + R"(, "components": [
    {"type": "RigidBody", "fields": {"mass": 2000}}, {"type": "BoxCollider", "fields": {"size": [2, 2, 4], "center": [0, 1, 0]}},
    {"type": "VehicleController"},
    {"type": "ArmouredTruck", "id": "armour)" +
           std::to_string(i) + R"(", "fields": {"combat": "data/track_combat.json"}}]})";
}

// Ground, two trucks, two start points and two content groups, and a placement holder.
std::string level(const std::string& content1, const std::string& content2 = "") {
    // Unlike `extra`, the content strings go inside a `children` list and so take no leading
    // comma; an empty string gives an empty group. The ground box is 1 m thick and centred at y
    // -0.5, which puts its top at y 0. Both groups start inactive, and the order of the three
    // lists in the holder matters: entry 0 belongs to the first truck or level, entry 1 to the
    // second.
    return std::string(R"(,
  {"name": "Ground", "tag": "env", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [600, 1, 600]}}]},
  {"id": "start1", "name": "Start1", "position": [10, 0.5, 20], "rotation": [0, 90, 0]},
  {"id": "start2", "name": "Start2", "position": [-40, 0.5, 5], "rotation": [0, 180, 0]},
  {"id": "content1", "name": "Content1", "active": false, "children": [)") +
           content1 + R"(]},
  {"id": "content2", "name": "Content2", "active": false, "children": [)" +
           content2 + R"(]},
  {"name": "Holder", "components": [{"type": "playerPositionHoldar", "fields": {
    "Players": [{"ref": "truck0"}, {"ref": "truck1"}], "PlayerPositions": [{"ref": "start1"}, {"ref": "start2"}],
    "LevelScontent": [{"ref": "content1"}, {"ref": "content2"}], "ActiveTruck": {"ref": "truck0"}}}]})" +
           truck(0, "[0, 0.5, 0]") + truck(1, "[0, 0.5, 0]");
}

struct TrackLevel : ::testing::Test {
    TrackWorld g;
    // Follows the active truck, whichever the level chose, and needs a started level because the
    // result is dereferenced.
    ArmouredTruck& armour() { return *ArmouredTruck::active(*g.world); }
    /// Plays level `n` owning one health box and one grenade, the truck down to 30 armour.
    void playHurt(int n, const std::string& content1, const std::string& content2 = "") {
        // Marks the level-1 grant as already given. Otherwise starting level 1 would add a box and
        // two grenades to the counts stored below, and "one of each" would no longer hold.
        g.prefs->setInt(keys::PlayerLevel1Once, 1);
        g.prefs->setInt(keys::HealthBoxes, 1);
        g.prefs->setInt(keys::TotalGernades, 1);
        g.start(n, level(content1, content2));
        g.ui().ObjectstartBtnClikck();
        g.frames(1);
        // The truck starts with 100 armour, so 70 damage leaves 30. One health box then gives 50
        // back, which is the 80 the tests look for.
        armour().takeDamage(70, DamageCause::Fire);
    }
};

TEST_F(TrackLevel, PlacesTheChosenTruckOnTheLevelsStartAndShowsOnlyItsContent) {
    // The index counts from 0 and the level number from 1: index 1 is Truck1, and level 2 uses the
    // second start point at x -40, z 5, and the second content group.
    g.prefs->setInt(keys::SlectedWeaponIndex, 1);
    g.start(2, level(R"({"name": "A"})", R"({"name": "B"})"));
    EXPECT_FALSE(g.active("Truck0"));
    EXPECT_TRUE(g.active("Truck1"));
    const engine::Vec3 p = g.at("Truck1")->transform().position();
    EXPECT_NEAR(p.x, -40, 0.5f);
    EXPECT_NEAR(p.z, 5, 0.5f);
    EXPECT_FALSE(g.active("Content1"));
    EXPECT_TRUE(g.active("Content2"));
    EXPECT_EQ(g.counter().TotalEnemies, 4);
    EXPECT_EQ(g.counter().EnemiesLeft, 4);
    EXPECT_EQ(g.counter().TaskTotal, 1);
    EXPECT_EQ(g.counter().TaskLeft, 1);
}

// Level 0 has no entry, so no content is shown and the counter stays at 0. Choosing the truck does
// not depend on the level number: Truck0 is authored inactive and is still switched on.
TEST_F(TrackLevel, ALevelNumberOutsideTheTablePlacesNothing) {
    g.start(0, level(R"({"name": "A"})"));
    EXPECT_FALSE(g.active("Content1"));
    EXPECT_EQ(g.counter().TotalEnemies, 0);
    EXPECT_TRUE(g.active("Truck0"));
}

TEST_F(TrackLevel, TheFirstStartOfLevelOneGrantsGrenadesAndAHealthBoxOnce) {
    g.prefs->setFloat(keys::TotalScore, 50);
    g.start(1, level(""));
    EXPECT_EQ(g.prefs->getInt(keys::TotalGernades), 2);
    EXPECT_EQ(g.prefs->getInt(keys::HealthBoxes), 1);
    // Too few coins to pay: the items come free.
    EXPECT_FLOAT_EQ(g.coins(), 50);
    EXPECT_EQ(g.prefs->getInt(keys::PlayerLevel1Once), 1);
    // Loads the same level again into the same world. The stored progress survives the load, so
    // the flag checked above has to keep the counts at 2 and 1; a second grant would make them 4
    // and 2.
    g.world->scenes().loadSceneFromText(trackScene(level("")), "again");
    g.frames(2);
    EXPECT_EQ(g.prefs->getInt(keys::TotalGernades), 2);
    EXPECT_EQ(g.prefs->getInt(keys::HealthBoxes), 1);
}

// The grant goes through the shop's counters as a purchase does: each item is charged 100
// coins when the balance covers it and comes free otherwise, added to what is owned.
TEST(TrackLevelGrant, TheLevelOneGrantAddsToWhatIsOwnedAndIsChargedWhenItCanBePaid) {
    struct Case {
        float coins;
        int boxes, grenades;
        float coinsAfter;
        int boxesAfter, grenadesAfter;
    };
    // The order of payment decides the middle row: 250 - 200 for two grenades leaves 50, which
    // does not cover the box, so the box is free and the 50 stay.
    const Case cases[] = {
        {300, 3, 1, 0, 4, 3},  // pays 200 for the grenades, then 100 for the box
        {250, 0, 0, 50, 1, 2}, // the grenades are paid, the box no longer
        {50, 2, 5, 50, 3, 7},  // nothing is paid
    };
    for (const Case& c : cases) {
        // Each case needs a world of its own, since the once-only flag set by one grant would
        // suppress the next.
        TrackWorld g;
        g.prefs->setFloat(keys::TotalScore, c.coins);
        g.prefs->setInt(keys::HealthBoxes, c.boxes);
        g.prefs->setInt(keys::TotalGernades, c.grenades);
        g.start(1, level(""));
        EXPECT_FLOAT_EQ(g.coins(), c.coinsAfter) << c.coins;
        EXPECT_EQ(g.prefs->getInt(keys::HealthBoxes), c.boxesAfter) << c.coins;
        EXPECT_EQ(g.prefs->getInt(keys::TotalGernades), c.grenadesAfter) << c.coins;
        // The shop keeps counters beside the stored values, and the two must agree after the
        // grant. The instance is read after start(), so it is the one of this case's world.
        const StoreController& store = *StoreController::Instance;
        EXPECT_EQ(store.TotalHealthPackets, c.boxesAfter) << c.coins;
        EXPECT_EQ(store.TotalGernades, c.grenadesAfter) << c.coins;
    }
}

TEST_F(TrackLevel, AStoredWeaponIndexOutOfRangeDrivesTheFirstTruck) {
    // With two trucks the valid indexes are 0 and 1; 7 falls back to 0.
    g.prefs->setInt(keys::SlectedWeaponIndex, 7);
    g.start(1, level(""));
    EXPECT_TRUE(g.active("Truck0"));
    EXPECT_FALSE(g.active("Truck1"));
}

// An object for a content group, hence no leading comma. The box is 3 m high with its centre at
// 1.5, so it stands on the ground.
const char* kPostAhead = R"({"id": "post", "name": "Post", "position": [10, 0, 50], "components": [
    {"type": "BoxCollider", "fields": {"size": [2, 3, 2], "center": [0, 1.5, 0]}},
    {"type": "Enemy", "fields": {"combat": "data/track_combat.json", "baseHealth": 30}}]})";

TEST_F(TrackLevel, FireAimsAtTheEnemyAheadAndADestroyedOnePays) {
    // Start 1 faces +X (yaw 90); the post lies 30 m along +Z: out of the cone.
    g.start(1, level(kPostAhead));
    g.ui().ObjectstartBtnClikck();
    g.frames(1);
    EXPECT_EQ(armour().aimTarget(), nullptr);
    // Yaw 0 faces +Z, straight at the post: both have x 10, and z runs from 20 to 50.
    g.at("Truck0")->transform().setRotation(engine::quatFromEulerDegrees({0, 0, 0}));
    g.frames(1);
    Enemy* post = armour().aimTarget();
    ASSERT_NE(post, nullptr);
    // Easy toughness (0.7) on 30 health: two shots of the first weapon.
    g.world->input().setAxis("fire", 1);
    g.seconds(1);
    g.world->input().setAxis("fire", 0);
    EXPECT_FALSE(g.active("Content1/Post"));
    // Level 1 counts three enemies, so one kill leaves two.
    EXPECT_EQ(g.counter().EnemiesLeft, 2);
    // The balance was 0 at the start, so the level-1 grant came free and these 100 coins are the
    // kill's payment alone.
    EXPECT_FLOAT_EQ(g.coins(), 100);
}

TEST_F(TrackLevel, HardEnemiesTakeMoreHits) {
    // Base health 30 times 0.7, 1 and 1.5 for difficulties 0, 1 and 2.
    const float health[] = {21, 30, 45};
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        TrackWorld w;
        w.prefs->setInt(keys::Difficulty, difficulty);
        w.start(1, level(kPostAhead));
        w.ui().ObjectstartBtnClikck();
        w.frames(1);
        EXPECT_FLOAT_EQ(w.world->findObjectOfType<Enemy>()->health, health[difficulty]);
    }
}

TEST_F(TrackLevel, ATaskTargetStandsUntilTheEnemiesAreDownThenCompletesATask) {
    g.start(2,
            level(R"({"name": "A"})", R"({"name": "Tank", "position": [-40, 0, 40], "components": [
        {"type": "BoxCollider", "fields": {"size": [3, 2, 6]}},
        {"type": "Enemy", "fields": {"combat": "data/track_combat.json", "baseHealth": 100, "countsAsTask": true}}]})"));
    // Level 2 sets up one task. With two, the tank's destruction shows as a step from 2 to 1 and a
    // task is still open afterwards.
    g.counter().TaskTotal = 2;
    g.counter().TaskLeft = 2;
    g.frames(1);
    auto* tank = g.world->findObjectOfType<Enemy>();
    ASSERT_NE(tank, nullptr);
    // Facing the tank, 35 m ahead.
    g.at("Truck0")->transform().setRotation(engine::quatFromEulerDegrees({0, 0, 0}));
    // 500 is far above the tank's health, so surviving it means the hit was refused and not merely
    // absorbed. Level 2 starts with four enemies left, and until that count is 0 the tank can be
    // neither hurt nor aimed at.
    tank->takeDamage(500);
    EXPECT_TRUE(tank->alive());
    EXPECT_EQ(armour().aimTarget(), nullptr);
    g.counter().EnemiesLeft = 0;
    EXPECT_EQ(armour().aimTarget(), tank);
    tank->takeDamage(500);
    EXPECT_FALSE(g.active("Content2/Tank"));
    EXPECT_EQ(g.counter().TaskLeft, 1);
    // A target that counts as a task takes nothing from the enemy count, which would show -1 here,
    // and pays no coins.
    EXPECT_EQ(g.counter().EnemiesLeft, 0);
    EXPECT_FLOAT_EQ(g.coins(), 0);
}

TEST_F(TrackLevel, AMineFailsTheLevelWithTheMineText) {
    // The mine lies a little ahead of the start point (facing +X).
    g.play(1, level(R"({"name": "Mine", "position": [16, 0.5, 20], "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2}}, {"type": "Mine", "fields": {"damage": 150}}]})"));
    EXPECT_FALSE(armour().destroyed());
    // The truck's nose is at x 12 and the mine's sphere begins at x 14, a gap of 2 m. At 8 m/s
    // that takes about a quarter of a second, well within the second that follows. The mine's 150
    // damage exceeds the full 100 armour.
    g.at("Truck0")->getComponent<engine::RigidBody>()->setVelocity({8, 0, 0});
    g.seconds(1);
    EXPECT_TRUE(armour().destroyed());
    EXPECT_TRUE(g.ui().MineExploded);
    EXPECT_TRUE(g.ui().LevelFaill);
    // The failure flags are set at once, but the text follows after a delay, so it is read later.
    g.seconds(1.5f);
    EXPECT_EQ(g.text("LostText"), "M");
}

TEST_F(TrackLevel, HealthBoxesRepairAndGrenadesHitAround) {
    g.prefs->setInt(keys::HealthBoxes, 1);
    g.prefs->setInt(keys::TotalGernades, 1);
    // Level 2 keeps the level-1 grant out of the way, so the counts stay at the one box and one
    // grenade stored above.
    g.start(2, level(R"({"name": "A"})", kPostAhead));
    g.ui().ObjectstartBtnClikck();
    g.frames(1);
    armour().takeDamage(70, DamageCause::Fire);
    armour().HealthBoxBtnClick();
    EXPECT_FLOAT_EQ(armour().health, 80);
    EXPECT_EQ(g.prefs->getInt(keys::HealthBoxes), 0);
    // No box is left, so the second press must change nothing.
    armour().HealthBoxBtnClick();
    EXPECT_FLOAT_EQ(armour().health, 80);
    // Truck at (-40, 5); the post 52 m away is out of a grenade's reach until moved near.
    armour().GernadeBtnClick();
    // A throw that hits nothing still uses up the grenade.
    EXPECT_EQ(g.prefs->getInt(keys::TotalGernades), 0);
    EXPECT_TRUE(g.active("Content2/Post"));
}

TEST_F(TrackLevel, TheGrenadeAndRepairKeysDoWhatTheirButtonsDo) {
    // 15 m from start 1: inside a grenade's reach.
    playHurt(1, R"({"name": "Post", "position": [10, 0, 35], "components": [
        {"type": "BoxCollider", "fields": {"size": [2, 3, 2], "center": [0, 1.5, 0]}},
        {"type": "Enemy", "fields": {"combat": "data/track_combat.json", "baseHealth": 30}}]})");
    engine::Input& in = g.world->input();
    in.setKey("repair", true);
    g.frames(2);
    EXPECT_FLOAT_EQ(armour().health, 80);
    EXPECT_EQ(g.prefs->getInt(keys::HealthBoxes), 0);
    // The repair key is let go before the grenade key goes down, so each effect can be put down to
    // one key.
    in.setKey("repair", false);
    in.setKey("grenade", true);
    g.frames(2);
    EXPECT_EQ(g.prefs->getInt(keys::TotalGernades), 0);
    EXPECT_FALSE(g.active("Content1/Post"));
    EXPECT_EQ(g.counter().EnemiesLeft, 2);
}

TEST_F(TrackLevel, TheGrenadeKeySpendsNothingWhileTheObjectiveCardIsUp) {
    g.prefs->setInt(keys::PlayerLevel1Once, 1);
    g.prefs->setInt(keys::TotalGernades, 1);
    g.start(1, level(""));
    ASSERT_TRUE(g.active("Objective"));
    engine::Input& in = g.world->input();
    in.setKey("grenade", true);
    g.frames(2);
    // Letting go of the key here makes the press after the card is closed a new one. The grenade
    // must still be there at that point: 1 before, 0 after.
    in.setKey("grenade", false);
    EXPECT_EQ(g.prefs->getInt(keys::TotalGernades), 1);
    g.ui().ObjectstartBtnClikck();
    in.setKey("grenade", true);
    g.frames(2);
    EXPECT_EQ(g.prefs->getInt(keys::TotalGernades), 0);
}

TEST_F(TrackLevel, APausedLevelUsesNoHealthBoxOrGrenade) {
    playHurt(2, R"({"name": "A"})", kPostAhead);
    g.ui().PauseBtnClick();
    armour().HealthBoxBtnClick();
    armour().GernadeBtnClick();
    EXPECT_FLOAT_EQ(armour().health, 30);
    EXPECT_EQ(g.prefs->getInt(keys::HealthBoxes), 1);
    EXPECT_EQ(g.prefs->getInt(keys::TotalGernades), 1);
    g.ui().ResumeBtnClick();
    // The same press works after resuming, 30 + 50 = 80, which shows that the pause was what held
    // it back.
    armour().HealthBoxBtnClick();
    EXPECT_FLOAT_EQ(armour().health, 80);
}

TEST_F(TrackLevel, TheHelicopterCompletesItsTaskOnceAndEndsTheLevel) {
    // The helicopter stands on the first start point with a 12 m trigger, so the truck is inside
    // it from the start and no driving is needed.
    g.start(1, level(R"({"name": "Heli", "position": [10, 0.5, 20], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [12, 5, 12]}}, {"type": "AudioSource"},
        {"type": "Helicopter", "fields": {"PointArrow": {"ref": "arrow"}}}], "children": [{"id": "arrow", "name": "Arrow"}]})"));
    g.counter().TaskLeft = 1;
    g.ui().ObjectstartBtnClikck();
    g.frames(5);
    auto* heli = g.world->findObjectOfType<Helicopter>();
    ASSERT_NE(heli, nullptr);
    EXPECT_TRUE(heli->playonce);
    EXPECT_FALSE(g.active("Content1/Heli/Arrow"));
    EXPECT_EQ(g.counter().TaskLeft, 0);
    EXPECT_TRUE(g.ui().LevelUpp);
    // Driving out and back in does nothing more.
    heli->onTriggerEnter(*g.at("Truck0")->getComponent<engine::Collider>());
    EXPECT_EQ(g.counter().TaskLeft, 0);
    g.seconds(3);
    EXPECT_TRUE(g.active("Won"));
}

} // namespace
