// A wheel model sits where its tyre is, turned by steering and spun by rolling, however
// the model hangs under the vehicle. Two identical worlds drive the same way: in one the
// models stand alone in the world, in the other they hang under the truck and trailer
// (directly, or below objects of their own); every frame the models must sit in the same
// place in both.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "truck_fixture.h"

namespace haulroad_test {
namespace {

using engine::Quat;
using engine::Transform;
using engine::WheelCollider;

enum class Hanging {
    Alone,        // no parent: placed by its world pose
    UnderBody,    // a child of the vehicle's body
    UnderHolders, // below a moved and turned holder and a plain group, as the truck's are
    UnderScaled,  // below a scaled holder
};

struct Drive {
    const char* name;
    float startHeight; // where the truck is dropped from, metres
    float throttle;
    float steer;
    Hanging hanging;
};

// Gives every wheel of `vehicle` a model hung as `hanging` asks.
void hangModels(engine::World& world, GameObject* vehicle, Hanging hanging,
                std::vector<GameObject*>& models) {
    Transform* parent = nullptr;
    switch (hanging) {
    case Hanging::Alone:
        break;
    case Hanging::UnderBody:
        parent = &vehicle->transform();
        break;
    case Hanging::UnderHolders: {
        GameObject* holder = world.createObject("Holder", &vehicle->transform());
        holder->transform().setLocalPosition(Vec3(0.2f, 0.35f, -0.4f));
        holder->transform().setLocalEulerAngles(Vec3(4, 30, -7));
        GameObject* group = world.createObject("WheelModels", &holder->transform());
        parent = &group->transform();
        break;
    }
    case Hanging::UnderScaled: {
        GameObject* holder = world.createObject("Holder", &vehicle->transform());
        holder->transform().setLocalPosition(Vec3(0, 0.2f, 0));
        holder->transform().setLocalScale(Vec3(1.5f, 0.8f, 1.0f));
        parent = &holder->transform();
        break;
    }
    }
    for (WheelCollider* w : vehicle->getComponentsInChildren<WheelCollider>()) {
        GameObject* model = world.createObject("Model" + w->gameObject()->name(), parent);
        w->wheelModel = engine::Ref<GameObject>(model);
        models.push_back(model);
    }
}

struct TwinDrive {
    explicit TwinDrive(const Drive& d, Hanging hanging) {
        track.truck->transform().setPosition(Vec3(0, d.startHeight, 0));
        track.addTrailer();
        hangModels(track.world, track.truck, hanging, models);
        hangModels(track.world, track.trailer, hanging, models);
    }
    TruckWorld track;
    std::vector<GameObject*> models;
};

TEST(WheelModel, SitsWhereItsTyreIsHoweverItHangs) {
    const Drive drives[] = {
        {"parked", 0.3f, 0.0f, 0.0f, Hanging::UnderBody},
        {"steering", 0.3f, 0.7f, 1.0f, Hanging::UnderBody},
        {"bouncing", 1.6f, 0.4f, -0.5f, Hanging::UnderBody},
        {"under holders, steering", 0.3f, 0.7f, -1.0f, Hanging::UnderHolders},
        {"under holders, bouncing", 1.6f, 0.5f, 0.6f, Hanging::UnderHolders},
        {"under a scaled holder", 1.2f, 0.6f, 1.0f, Hanging::UnderScaled},
    };
    for (const Drive& d : drives) {
        SCOPED_TRACE(d.name);
        TwinDrive alone(d, Hanging::Alone);
        TwinDrive hung(d, d.hanging);
        ASSERT_EQ(alone.models.size(), 6u);
        ASSERT_EQ(hung.models.size(), 6u);
        float steered = 0, travelled = 0, bounced = 0;
        for (TwinDrive* r : {&alone, &hung})
            r->track.setAxes(d.throttle, 0, d.steer);
        for (int frame = 0; frame < 240; ++frame) {
            SCOPED_TRACE(frame);
            alone.track.world.frame(engine::GameTime::kFixedStep);
            hung.track.world.frame(engine::GameTime::kFixedStep);
            // The models do not reach back into the physics: both trucks move alike.
            ASSERT_EQ(alone.track.truck->transform().position(),
                      hung.track.truck->transform().position());
            for (std::size_t i = 0; i < alone.models.size(); ++i) {
                const Transform& want = alone.models[i]->transform();
                const Transform& got = hung.models[i]->transform();
                ASSERT_LT(glm::length(got.position() - want.position()), 2e-4f)
                    << alone.models[i]->name();
                ASSERT_GT(std::fabs(glm::dot(got.rotation(), want.rotation())), 1.0f - 1e-6f)
                    << alone.models[i]->name();
            }
            for (WheelCollider* w : alone.track.truck->getComponentsInChildren<WheelCollider>()) {
                steered = std::max(steered, std::fabs(w->steerAngle));
                bounced = std::max(bounced, w->compression());
            }
        }
        travelled = glm::length(alone.track.truck->transform().position());
        // Each drive did what its name says, so the comparison covered it.
        if (d.steer != 0) {
            EXPECT_GT(steered, 5.0f);
        }
        if (d.throttle != 0) {
            EXPECT_GT(travelled, 3.0f);
        }
        EXPECT_GT(bounced, 0.02f);
    }
}

} // namespace
} // namespace haulroad_test
