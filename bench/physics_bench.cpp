// One physics step of a level-sized world: a truck with a coupled trailer, 300 static
// colliders and 30 triggers (some of them around the truck, so trigger stays are
// reported every step). Three figures from the same run:
//   - our step: one engine frame holding exactly one physics step (vehicle controller,
//     body sync, wheel rays, Bullet, trigger and contact diff), and the same without the
//     rest of the engine frame (the calls over every component)
//   - Bullet's step inside that same world (what Bullet itself costs there)
//   - the same scene built in plain Bullet with its own raycast vehicles and the same
//     world tuning (static bounds not refreshed), stepped alone
// The ratio of the first to the last is the overhead of our layer.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "platform/vehicle/vehicle_types.h"

using namespace engine;

namespace {

// Each timed loop and both settling runs advance by this one step, so the four figures cover the
// same simulated time. Scene building and settling come before the timed loop, and the moving
// bodies carry their state from one iteration to the next. A change to the layout, the masses or
// the number of settling steps has to be made in both builds, or the ratio stops comparing like
// with like.
constexpr float kStep = GameTime::kFixedStep;

// Where things stand, shared by both builds.
std::vector<Vec3> staticBoxes() {
    // 15 columns by 20 rows give the 300 crates. Centres run from x 15 to 71 and z -40 to 36, so
    // 2-unit boxes leave 2-unit gaps and stay clear of the truck at x 0.
    std::vector<Vec3> out;
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 20; ++j)
            out.push_back({15.0f + 4.0f * i, 1.0f, -40.0f + 4.0f * j});
    return out;
}
std::vector<Vec3> triggerBoxes() {
    // Centres run along the truck's axis from z -20 to 96. With a depth of 3, the zone at z 0
    // spans -1.5 to 1.5, inside the truck's shell, which reaches from -3.5 to 3.5.
    std::vector<Vec3> out;
    for (int i = 0; i < 30; ++i)
        out.push_back({0.0f, 1.5f, -20.0f + 4.0f * i});
    return out;
}
// Positions relative to the body's origin. The front pair must stay first: the plain build marks
// wheels as front by index.
const Vec3 kWheelMounts[4] = {
    {-1.1f, 0.5f, 2.2f}, {1.1f, 0.5f, 2.2f}, {-1.1f, 0.5f, -2.0f}, {1.1f, 0.5f, -2.0f}};
const Vec3 kTrailerMounts[2] = {{-1.1f, 0.5f, -3.5f}, {1.1f, 0.5f, -3.5f}};

WheelCollider* wheel(World& w, GameObject* parent, Vec3 at) {
    GameObject* o = w.createObject("Wheel", &parent->transform());
    // Set after parenting, so the mount is read in the body's own space and not as a world
    // position.
    o->transform().setLocalPosition(at);
    auto* c = o->addComponent<WheelCollider>();
    c->suspensionSpring = 60000;
    c->suspensionDamper = 6000;
    return c;
}

void buildOurWorld(World& w) {
    registerPhysicsTypes(w);
    registerVehicleTypes(w);
    GameObject* ground = w.createObject("Ground");
    // A box 1 thick centred at -0.5 puts the ground's surface at y 0. Crates centred at 1 and
    // zones at 1.5 therefore stand exactly on it.
    ground->transform().setPosition(Vec3(0, -0.5f, 0));
    ground->addComponent<BoxCollider>()->size = Vec3(4000, 1, 4000);
    for (const Vec3& p : staticBoxes()) {
        GameObject* o = w.createObject("Crate");
        o->transform().setPosition(p);
        o->addComponent<BoxCollider>()->size = Vec3(2, 2, 2);
    }
    for (const Vec3& p : triggerBoxes()) {
        GameObject* o = w.createObject("Zone");
        o->transform().setPosition(p);
        auto* c = o->addComponent<BoxCollider>();
        c->size = Vec3(3, 3, 3);
        c->isTrigger = true;
    }
    GameObject* truck = w.createObject("Truck");
    truck->transform().setPosition(Vec3(0, 0.3f, 0));
    auto* body = truck->addComponent<RigidBody>();
    body->mass = 3000;
    auto* shell = truck->addComponent<BoxCollider>();
    shell->size = Vec3(2.4f, 1.4f, 7);
    shell->center = Vec3(0, 1.2f, 0);
    for (const Vec3& m : kWheelMounts)
        wheel(w, truck, m);
    auto* vehicle = truck->addComponent<VehicleController>();
    VehicleManager::of(w).setActivePlayerVehicle(vehicle);

    GameObject* trailer = w.createObject("Trailer");
    trailer->transform().setPosition(Vec3(0, 0.3f, -7.5f));
    trailer->addComponent<RigidBody>()->mass = 2000;
    auto* box = trailer->addComponent<BoxCollider>();
    box->size = Vec3(2.4f, 1.6f, 10);
    box->center = Vec3(0, 1.6f, 0.5f);
    for (const Vec3& m : kTrailerMounts)
        wheel(w, trailer, m);
    auto* hitch = trailer->addComponent<ConfigurableJoint>();
    // The anchor is in the trailer's space: z -7.5 + 5.5 = -2 in the world, which falls within the
    // truck's length.
    hitch->anchor = Vec3(0, 1, 5.5f);
    hitch->connectedBody = body;
    for (int i = 0; i < 100; ++i)
        w.frame(kStep); // settled on its springs
}

void BM_OurPhysicsStep(benchmark::State& state) {
    World w;
    buildOurWorld(w);
    for (auto _ : state)
        w.frame(kStep);
}
BENCHMARK(BM_OurPhysicsStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The physics layer alone, without the rest of the engine frame: the vehicle
// controller's physics-step call, then the physics world's step.
void BM_OurPhysicsSystemStep(benchmark::State& state) {
    World w;
    buildOurWorld(w);
    PhysicsWorld& physics = *physicsOf(w);
    // buildOurWorld adds a single VehicleController, the truck's, so the lookup has one possible
    // result.
    VehicleController& vehicle = *w.findObjectOfType<VehicleController>();
    for (auto _ : state) {
        // No engine frame runs in this loop, so the controller's call is made by hand. It comes
        // before the step so that the step works with this iteration's controls.
        vehicle.fixedUpdate();
        physics.fixedStep(kStep);
    }
}
BENCHMARK(BM_OurPhysicsSystemStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_BulletStepInsideOurWorld(benchmark::State& state) {
    World w;
    buildOurWorld(w);
    btDiscreteDynamicsWorld& bullet = physicsOf(w)->bulletWorld();
    // With zero as the substep limit Bullet takes exactly one step of the given length, with no
    // accumulator or interpolation. Calling it directly bypasses PhysicsWorld::fixedStep.
    for (auto _ : state)
        bullet.stepSimulation(kStep, 0);
}
BENCHMARK(BM_BulletStepInsideOurWorld)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same scene in plain Bullet, with Bullet's own raycast vehicle for the wheels.
struct PlainBullet {
    // Declaration order matters here. The world keeps pointers to the four members above it, so it
    // must be built after them and destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Owns the boxes and the compounds. Bullet keeps only raw pointers to shapes, and one crate
    // shape serves 300 objects, so shapes must outlive everything that uses them.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::unique_ptr<btTypedConstraint> hitch;
    btRaycastVehicle::btVehicleTuning tuning;

    btCollisionShape* box(Vec3 size) {
        // Bullet's box takes half extents: a 2 x 2 x 2 crate becomes 1 x 1 x 1.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        return shapes.back().get();
    }
    void fixed(btCollisionShape* s, Vec3 at, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(s);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // A new collision object starts out active. Unless it is put to sleep here, its bounds
        // would still be refreshed each step despite the world setting in the constructor.
        o->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }
    btRigidBody* body(float mass, Vec3 at, Vec3 size, Vec3 centre) {
        // Bullet puts the centre of mass at the body's origin. The compound shifts the box by
        // centre while the origin stays at the given position, so mounts and hitch points can use
        // the same local coordinates as the other build.
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(centre.x, centre.y, centre.z)),
            box(size));
        btVector3 inertia;
        compound->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        shapes.push_back(std::move(compound));
        auto b = std::make_unique<btRigidBody>(info);
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        // Keeps a body that has come to rest from falling asleep, which would leave the timed
        // steps with almost nothing to do.
        b->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(b.get());
        bodies.push_back(std::move(b));
        return bodies.back().get();
    }
    // The first `front` mounts become front wheels: 2 for the truck, 0 for the trailer. The
    // raycaster must already exist, because each vehicle keeps the raw pointer.
    void vehicle(btRigidBody* b, const Vec3* mounts, int n, int front) {
        auto v = std::make_unique<btRaycastVehicle>(tuning, b, raycaster.get());
        // Axis indices for right, up and forward: x, y and z.
        v->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < n; ++i)
            v->addWheel(btVector3(mounts[i].x, mounts[i].y, mounts[i].z), btVector3(0, -1, 0),
                        btVector3(-1, 0, 0), 0.3f, 0.5f, tuning, i < front);
        world.addVehicle(v.get());
        vehicles.push_back(std::move(v));
    }

    PlainBullet() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Tuned as our world is: the bounds of sleeping statics are not refreshed.
        world.setForceUpdateAllAabbs(false);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        // Bullet multiplies stiffness by the chassis mass, so 20 on the 3000 truck corresponds to
        // the 60000 spring set in wheel().
        tuning.m_suspensionStiffness = 20;
        fixed(box(Vec3(4000, 1, 4000)), Vec3(0, -0.5f, 0), false);
        btCollisionShape* crate = box(Vec3(2, 2, 2));
        for (const Vec3& p : staticBoxes())
            fixed(crate, p, false);
        btCollisionShape* zone = box(Vec3(3, 3, 3));
        for (const Vec3& p : triggerBoxes())
            fixed(zone, p, true);
        btRigidBody* truck = body(3000, Vec3(0, 0.3f, 0), Vec3(2.4f, 1.4f, 7), Vec3(0, 1.2f, 0));
        btRigidBody* trailer =
            body(2000, Vec3(0, 0.3f, -7.5f), Vec3(2.4f, 1.6f, 10), Vec3(0, 1.6f, 0.5f));
        vehicle(truck, kWheelMounts, 4, 2);
        vehicle(trailer, kTrailerMounts, 2, 0);
        btTransform inTrailer(btQuaternion::getIdentity(), btVector3(0, 1, 5.5f));
        // The same hitch point seen from the truck, so the joint starts without error: (0, 1.3,
        // -2) in the world becomes (0, 1, -2) in the truck's space.
        btTransform inTruck =
            truck->getWorldTransform().inverse() * trailer->getWorldTransform() * inTrailer;
        auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(*trailer, *truck, inTrailer,
                                                                      inTruck, RO_YXZ);
        // Equal lower and upper limits lock the three linear axes, holding the hitch point
        // together.
        joint->setLinearLowerLimit(btVector3(0, 0, 0));
        joint->setLinearUpperLimit(btVector3(0, 0, 0));
        // A lower limit above the upper one leaves that axis free, so the trailer can swing about
        // y without limit. The other two are held to about 20 and 10 degrees either way.
        joint->setAngularLowerLimit(btVector3(-0.35f, 1, -0.17f));
        joint->setAngularUpperLimit(btVector3(0.35f, -1, 0.17f));
        // The true turns off collision between the two linked bodies. Their boxes overlap from z
        // -3.5 to -2, so the solver would otherwise push them apart against the joint.
        world.addConstraint(joint.get(), true);
        hitch = std::move(joint);
        for (int i = 0; i < 100; ++i)
            world.stepSimulation(kStep, 0);
    }
    ~PlainBullet() {
        // Members are destroyed after this body runs, and the objects go before the world that
        // points to them, so all must be unregistered first. The constraint goes before the bodies
        // because removing it touches both of them.
        world.removeConstraint(hitch.get());
        for (auto& v : vehicles)
            world.removeVehicle(v.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
};

void BM_PlainBulletStep(benchmark::State& state) {
    PlainBullet plain;
    for (auto _ : state)
        plain.world.stepSimulation(kStep, 0);
}
BENCHMARK(BM_PlainBulletStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
