// Wheel colliders in a scene, set up the way the bike controller does it: wheel objects under
// the body root, created before the body wakes, tuned through the setters.
#include <gtest/gtest.h>

#include "engine/physics/physics_wheel.h"
#include "engine/physics/wheel_collider.h"
#include "scene_fixture.h"

namespace eng {
namespace {

// A two-wheeled body on a flat road. The wheels are made before the rigid body, so they have to
// wait and be claimed by it when it appears, as a collider on a child object would. The pointers
// refer to objects owned by `world`.
struct BikeScene {
    World world;
    GameObject* ground = nullptr;
    GameObject* bike = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* back = nullptr;
    static constexpr float kMass = 250.0f;
    static constexpr float kSpring = 20000.0f;

    BikeScene() {
        ground = &test::staticBox(world, "road", Vec3(0.0f, -1.0f, 0.0f), Vec3(400.0f, 2.0f, 400.0f));
        ground->setTag("Street");
        bike = &world.createObject("mopo");
        bike->transform().setPosition(Vec3(0.0f, 0.8f, 0.0f));
        // Front is +z and back is -z, at equal distances from the root, so each wheel carries half
        // the weight.
        for (float z : {0.8f, -0.8f}) {
            GameObject& holder = world.createObject(z > 0.0f ? "frontWheelCollider" : "backWheelCollider", &bike->transform());
            holder.transform().setLocalPosition(Vec3(0.0f, 0.0f, z));
            WheelCollider& w = holder.addComponent<WheelCollider>();
            // No body exists yet at this point, so the values given to the setters must be kept
            // until the wheel can be built.
            w.setRadius(0.3f);
            w.setSpring(kSpring);
            w.setDamper(4000.0f);
            w.setSuspensionDistance(0.3f);
            (z > 0.0f ? front : back) = &w;
        }
        auto& body = bike->addComponent<RigidBody>();
        body.setMass(kMass);
        // Both wheels lie in one line and cannot hold the bike upright; with no turning about z it
        // cannot tip over sideways.
        body.setConstraints(Constraints::FreezeRotationZ);
        GameObject& frame = world.createObject("frame", &bike->transform());
        // The frame's lower face is 0.3 above the root, which keeps it off the road while the
        // wheels carry the bike.
        frame.transform().setLocalPosition(Vec3(0.0f, 0.5f, 0.0f));
        frame.addComponent<BoxCollider>().setSize(Vec3(0.4f, 0.4f, 1.6f));
    }
};

TEST(SceneWheels, WheelsCreatedBeforeTheBodyCarryItAndReportTheGroundCollider) {
    BikeScene s;
    test::runSeconds(s.world, 3.0f);
    for (WheelCollider* w : {s.front, s.back}) {
        ASSERT_TRUE(w->tryWheel());
        ASSERT_TRUE(w->isGrounded());
        const WheelHit* hit = w->tryGroundHit();
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, &s.ground->component<BoxCollider>());
        EXPECT_TRUE(hit->collider->gameObject().compareTag("Street"));
        // Half the weight, 250 * 9.81 / 2 = 1226.25, rests on each wheel once the bike has
        // settled.
        EXPECT_NEAR(hit->force, BikeScene::kMass * 9.81f / 2.0f, 5.0f);
    }
    // Two springs share the weight: 2452.5 / 40000 is about 0.061. The springs rest at half of the
    // 0.3 travel, so the extension should be about 0.15 - 0.061 = 0.089.
    const float sag = BikeScene::kMass * 9.81f / (2.0f * BikeScene::kSpring);
    EXPECT_NEAR(0.5f * 0.3f - s.front->tryWheel()->extension(), sag, 0.05f * sag);
    Vec3 centre(0.0f);
    Quat spin = identityRotation();
    s.front->worldPose(centre, spin);
    // The road's surface is at 0, so the wheel's centre stands one radius above it.
    EXPECT_NEAR(centre.y, 0.3f, 1e-3f) << "the tyre rests on the road";
}

TEST(SceneWheels, MotorDrivesTheObjectForwardAndDisabledWheelsDropIt) {
    BikeScene s;
    test::runSeconds(s.world, 1.0f);
    // Only the back wheel is driven, after a second of settling. Positive torque must move the
    // bike towards +z, where the front wheel is.
    s.back->setMotorTorque(300.0f);
    test::runSeconds(s.world, 2.0f);
    EXPECT_GT(s.bike->transform().position().z, 1.0f);
    EXPECT_GT(s.back->rpm(), 50.0f);
    EXPECT_NEAR(s.bike->transform().position().x, 0.0f, 0.01f);
    s.front->enabled = false;  // the controller writes the field directly after a crash
    s.back->enabled = false;
    // Taken before any frame has run with the wheels off, so the drop is measured from the height
    // at which they still carried the bike.
    const float height = s.bike->transform().position().y;
    test::runSeconds(s.world, 0.5f);
    EXPECT_FALSE(s.front->isGrounded());
    EXPECT_EQ(s.back->tryGroundHit(), nullptr);
    EXPECT_LT(s.bike->transform().position().y, height - 0.1f) << "nothing holds it up but its frame";
}

TEST(SceneWheels, MovingTheWheelObjectMovesTheWheel) {
    BikeScene s;
    test::runSeconds(s.world, 1.0f);
    // The wheel was built at z = 0.8. Moving its object afterwards must move the wheel in the
    // simulation as well, once some frames have run.
    s.front->transform().setLocalPosition(Vec3(0.0f, 0.0f, 1.2f));
    test::runSeconds(s.world, 0.1f);
    Vec3 centre(0.0f);
    Quat spin = identityRotation();
    s.front->worldPose(centre, spin);
    // Measured relative to the bike, so any rolling along the road does not matter.
    EXPECT_NEAR(centre.z - s.bike->transform().position().z, 1.2f, 1e-3f);
}

}  // namespace
}  // namespace eng
