#include <string>
#include <vector>

#include "world_fixture.h"

namespace haulroad_test {
namespace {

TEST(County, LoadsWithEveryRegionUnderOneRoot) {
    LoadedCounty county;
    ASSERT_EQ(county.error, "");
    engine::GameObject* root = county.world->findPath("World");
    ASSERT_NE(root, nullptr);
    for (const char* region :
         {"Depot", "Town", "Port", "Pass", "Highway", "Quarry", "Airfield", "Factory"})
        EXPECT_NE(county.world->findPath(std::string("World/") + region), nullptr) << region;
    // Paths level scripts address.
    for (const char* path :
         {"World/Town/Roundabout/Ring/Road00", "World/Town/MarketSquare/Paving",
          "World/Town/BusStop1/Stop", "World/Pass/Switchback1/Road00", "World/Pass/Jump/Ramp",
          "World/Pass/Summit/Goal", "World/Highway/FinishGantry/Beam", "World/Port/Bays/NarrowBay",
          "World/Port/TrailerPark/Trailer", "World/Quarry/HaulRoad/Road00",
          "World/Factory/TransformerHall/Roof", "World/Airfield/Runway/Surface"})
        EXPECT_NE(county.world->findPath(path), nullptr) << path;
}

TEST(County, KeepsToItsObjectBudgetAndTagsTheDrivableSurfacesEnv) {
    LoadedCounty county;
    ASSERT_EQ(county.error, "");
    std::size_t count = 0;
    std::vector<std::string> untagged;
    for (const auto& o : county.world->objects()) {
        const std::string path = pathOf(*o);
        if (path.rfind("World", 0) != 0) continue;
        ++count;
        const bool surface = path.find("/Ground/") != std::string::npos ||
                             o->name().rfind("Road", 0) == 0 || o->name().rfind("Kerb", 0) == 0;
        if (surface && o->getComponent<engine::BoxCollider>() && !o->compareTag("env"))
            untagged.push_back(path);
    }
    // Every object costs a little each frame and at load; long runs are single boxes. A
    // placed model is its root plus one object per node (a house: collider, root, walls,
    // details), which is what takes the county past its old 2500 of plain boxes.
    EXPECT_LE(count, 5000u);
    EXPECT_GT(count, 500u);
    EXPECT_TRUE(untagged.empty()) << untagged.size() << " surfaces not tagged env, e.g. "
                                  << untagged.front();
}

} // namespace
} // namespace haulroad_test
