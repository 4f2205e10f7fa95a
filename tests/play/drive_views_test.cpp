// The player's driving views in the real gameplay scene: the view control cycles chase,
// cab and orbit and the choice outlives the level; the level's own cameras take over
// from any of them as they do from the chase view, and hand back to the chosen one.
#include <gtest/gtest.h>

#include <functional>

#include "common/lookat.h"
#include "level_run.h"
#include "platform/media/camera.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_manager.h"
#include "play/goal_triggers.h"
#include "vehicle/recovery.h"

using namespace testing_support;

namespace {

// Loads the first level, closes its objective and finds the objects the view tests share: the
// truck, the chase camera and the look-at on the same object as that camera. All three pointers
// stay null if the level fails to load, so run.error has to be checked before any helper is
// called.
struct Views {
    LevelRun run{0};
    engine::ChaseCamera* chase = nullptr;
    game::lookat* chaseLook = nullptr;
    engine::GameObject* truck = nullptr;

    Views() {
        if (!run.error.empty()) return;
        run.closeObjective();
        truck = run.truck();
        chase = run.g.world->findObjectOfType<engine::ChaseCamera>();
        if (chase) chaseLook = chase->gameObject()->getComponent<game::lookat>();
        run.g.frames(30);
    }
    // Asks for the camera that is active now instead of the chase camera, so the helpers built on
    // it notice when one of the level's own cameras has taken over.
    engine::Vec3 eye() const {
        const engine::Camera* c = engine::activeCamera(*run.g.world);
        return c ? c->transform().position() : engine::Vec3(0);
    }
    // cabEye is an offset in the truck's own axes, so it is turned by the truck's rotation before
    // being added to its position.
    engine::Vec3 cabEyeInWorld() const {
        const engine::Transform& t = truck->transform();
        return t.position() + t.rotation() * chase->cabEye;
    }
    bool inCab() const { return glm::length(eye() - cabEyeInWorld()) < 0.3f; }
    /// Outside the truck, far enough back to see it whole.
    bool outside() const { return glm::length(eye() - truck->transform().position()) > 8.0f; }
    engine::Collider& truckCollider() const {
        return *truck->getComponentInChildren<engine::Collider>();
    }
    // True only if every renderer below the listed objects is visible. An empty list would also
    // give true, so the check that the glass is hidden in the cab view also shows that the list
    // has something in it.
    bool windscreensShown() const {
        for (const auto& o : chase->hideInCab)
            for (auto* r : o->getComponentsInChildren<engine::MeshRenderer>())
                if (!r->visible) return false;
        return true;
    }
};

} // namespace

TEST(DriveViews, TheViewControlCyclesTheViewsAndTheChoiceOutlivesTheLevel) {
    {
        Views v;
        ASSERT_EQ(v.run.error, "");
        ASSERT_NE(v.chase, nullptr);
        EXPECT_EQ(v.chase->view(), engine::ChaseCamera::Chase);
        EXPECT_TRUE(v.outside());
        // The key is down for exactly one frame and then released, so the view is expected to
        // advance by one step only.
        v.run.g.world->input().setKey("view", true); // key C, or the gamepad's view button
        v.run.g.frames(1);
        v.run.g.world->input().setKey("view", false);
        v.run.g.frames(2);
        EXPECT_EQ(v.chase->view(), engine::ChaseCamera::Cab);
        EXPECT_TRUE(v.inCab()) << "from the driver's seat";
        EXPECT_FALSE(v.windscreensShown()) << "the glass is not drawn from inside";
        v.chase->nextView(); // the on-screen view button
        v.run.g.frames(2);
        EXPECT_EQ(v.chase->view(), engine::ChaseCamera::Orbit);
        EXPECT_TRUE(v.outside());
        EXPECT_TRUE(v.windscreensShown());
        v.chase->nextView();
        EXPECT_EQ(v.chase->view(), engine::ChaseCamera::Chase);
        // A third step moves from chase on to cab before the reload. A new camera starts in the
        // chase view when nothing is stored, so only another view can show that the choice was
        // kept.
        v.chase->nextView();
        // Replaying the level: a new scene in the same run.
        v.run.g.world->scenes().loadSceneNow("Gameplay");
        v.run.g.frames(40);
        auto* again = v.run.g.world->findObjectOfType<engine::ChaseCamera>();
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, v.chase);
        EXPECT_EQ(again->view(), engine::ChaseCamera::Cab) << "kept across levels";
    }
}

TEST(DriveViews, TheLevelsCamerasTakeOverFromEveryViewAndHandBack) {
    struct Event {
        // One way for the level to take the camera. The trigger methods are called directly with
        // the truck's collider, so the truck does not have to be driven to each place and the
        // start view is the only thing that varies.
        const char* what;
        // Takes over; returns the hand back (empty when the level ends there).
        std::function<std::function<void()>(Views&)> takeOver;
    };
    const Event events[] = {
        {"the finish line's look-at",
         [](Views& v) -> std::function<void()> {
             // The trigger is built here and wired to the scene's real chase camera and look-at.
             // The empty function it returns tells the loop that there is nothing to hand back.
             auto* line = v.run.g.world->createObject("Line")->addComponent<game::finish>();
             line->dRV_Camera = v.chase;
             line->lookatt = v.chaseLook;
             line->onTriggerEnter(v.truckCollider());
             return {};
         }},
        {"a fall's look-at, then the fall called off",
         [](Views& v) -> std::function<void()> {
             auto* zone = v.run.g.world->createObject("Zone")->addComponent<game::levelFaild>();
             zone->dRV_Camera = v.chase;
             zone->cam = v.chaseLook;
             zone->onTriggerEnter(v.truckCollider());
             // The returned function refers to v by reference, so it has to be called while that
             // Views is still alive; the loop does so within the same pass.
             return [&v] { game::cancelPendingFalls(*v.run.g.world); };
         }},
        {"the slow-motion zone's action camera",
         [](Views& v) -> std::function<void()> {
             auto* zone = v.run.g.world->createObject("SlowMo")->addComponent<game::timeScalee>();
             engine::GameObject* action = v.run.g.at("ActionCamera");
             // Uses the action camera already in the level. If the scene has none, the field stays
             // null instead of the lookup being followed blindly.
             zone->actionCamera = action ? action->getComponent<game::lookat>() : nullptr;
             zone->onTriggerStay(v.truckCollider());
             // The zone pointer is captured by value because the local variable is gone by the
             // time the hand back runs. Leaving the zone is what returns the view here.
             return [&v, zone] { zone->onTriggerExit(v.truckCollider()); };
         }},
        {"the destination's camera",
         [](Views& v) -> std::function<void()> {
             auto* goal =
                 v.run.g.world->createObject("Goal")->addComponent<game::DestinationManager>();
             goal->carCamra = v.chase->gameObject();
             engine::GameObject* cam = v.run.g.world->createObject("DestCam");
             cam->addComponent<engine::Camera>()->depth = 3;
             cam->transform().setPosition(v.truck->transform().position() + engine::Vec3(20, 9, 0));
             // The camera starts inactive, so it can become the view only if the trigger switches
             // it on. It stands 20 m aside and 9 m up, about 22 m from the truck, well past the 8
             // m that outside() asks for.
             cam->setActive(false);
             goal->DestinationCamra = cam;
             goal->onTriggerEnter(v.truckCollider());
             return {};
         }},
    };
    for (const Event& e : events) {
        for (int view :
             {engine::ChaseCamera::Chase, engine::ChaseCamera::Cab, engine::ChaseCamera::Orbit}) {
            // A new level for each pair of event and view, twelve in all, because some events end
            // the level and could not be followed by another in the same run.
            Views v;
            ASSERT_EQ(v.run.error, "");
            v.chase->setView(view);
            v.run.g.frames(10);
            const auto handBack = e.takeOver(v);
            v.run.g.frames(10);
            // Both checks matter most when starting from the cab: the camera must leave the
            // driver's seat, and the glass hidden for that view must be drawn again now that the
            // truck is seen from outside.
            EXPECT_TRUE(v.outside())
                << e.what << " from view " << view << ": the truck seen from outside";
            EXPECT_TRUE(v.windscreensShown()) << e.what << " from view " << view;
            if (!handBack) continue;
            handBack();
            v.run.g.frames(10);
            EXPECT_EQ(v.chase->view(), view) << e.what;
            // Checks where the camera really is, not only which view is chosen. From the cab it
            // must be back in the seat, and from the other two it must not be there.
            EXPECT_EQ(v.inCab(), view == engine::ChaseCamera::Cab)
                << e.what << " from view " << view << ": back in the chosen view";
        }
    }
}

TEST(DriveViews, TheOrbitTurnsByDragAndSwingsBackBehindAfterAFewSecondsOfDriving) {
    Views v;
    ASSERT_EQ(v.run.error, "");
    v.chase->setView(engine::ChaseCamera::Orbit);
    v.run.g.frames(5);
    auto& in = v.run.g.world->input();
    in.setAxis("dragx", 300); // a drag across the screen
    v.run.g.frames(2);
    // The sign of the yaw is left open by taking its absolute value. The drag axis is not set back
    // to zero by the test, so the two standing seconds below also show that one drag is not added
    // again on later frames.
    EXPECT_NEAR(std::fabs(v.chase->orbitYawDegrees()), 90.0f, 1.0f);
    v.run.g.frames(120); // standing: it stays where it was put
    EXPECT_NEAR(std::fabs(v.chase->orbitYawDegrees()), 90.0f, 1.0f);
    in.setAxis("lookx", 1); // the right stick
    v.run.g.frames(30);
    in.setAxis("lookx", 0);
    EXPECT_GT(std::fabs(v.chase->orbitYawDegrees()), 100.0f);
    in.setAxis("throttle", 1);
    v.run.g.frames(60);
    // After one second of driving the player's angle must still be there; only after six more may
    // the view have swung back. Together the two checks bracket the delay without fixing its exact
    // length.
    EXPECT_GT(std::fabs(v.chase->orbitYawDegrees()), 100.0f) << "not at once";
    v.run.g.frames(6 * 60);
    in.setAxis("throttle", 0);
    EXPECT_LT(std::fabs(v.chase->orbitYawDegrees()), 10.0f) << "back behind the truck";
}

TEST(DriveViews, ACabViewKeptFromAnEarlierLevelHidesTheBodyFromTheStart) {
    // The choice is written to the store through the setup callback, not with setView() on a
    // finished level, so the camera has to pick it up by itself.
    testing_support::LevelRun run(0, 0.4f, [](testing_support::GameWorld& g) {
        g.prefs->setInt("DriveView", engine::ChaseCamera::Cab);
    });
    ASSERT_EQ(run.error, "");
    run.closeObjective();
    auto* chase = run.g.world->findObjectOfType<engine::ChaseCamera>();
    ASSERT_NE(chase, nullptr);
    int shownFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Looks after every single frame for two seconds, since a view that starts outside and
        // then jumps into the cab would show the glass for only a frame or two.
        run.g.frames(1);
        ASSERT_EQ(chase->view(), engine::ChaseCamera::Cab);
        bool shown = false;
        for (const auto& o : chase->hideInCab)
            for (auto* r : o->getComponentsInChildren<engine::MeshRenderer>())
                shown |= r->shouldDraw();
        // Adds at most one per frame, however many renderers were drawn, so the total is a number
        // of frames.
        shownFrames += shown;
    }
    EXPECT_EQ(shownFrames, 0) << "the driver never looks at the inside of the cab's glass";
}
