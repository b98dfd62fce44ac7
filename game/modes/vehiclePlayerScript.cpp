/*
 * Turns the two input axes into steering angle and motor torque for the wheels in every physics
 * step, then sets the dust emitter from the ground below it and the car's speed. fixedUpdate does
 * the wheels first and passes the speed on to updateDust, which looks up the surface with a
 * downward ray. No state is kept here between steps; when updateDust returns early, the emitter
 * simply goes on as it was last set.
 */
#include "game/modes/vehiclePlayerScript.h"

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/modes/wheel_visual.h"

namespace kaasu {

namespace {
constexpr float kmhPerMs = 3.6f;
constexpr float dustRay = 100.0f;   // metres down from the emitter
const char* const asphaltMaterial = "road_asphalt_mat";
}  // namespace

void vehiclePlayerScript::fixedUpdate() {
    const eng::Input& in = world().system<eng::InputSystem>().input();
    const float steer = maxSteeringAngle * in.axis("Horizontal");
    const float motor = maxMotorTorque * in.axis("Vertical");
    for (AxleInfo& axle : axleInfos) {
        eng::WheelCollider* wheels[] = {axle.leftWheel.get(), axle.rightWheel.get()};
        for (eng::WheelCollider* wheel : wheels) {
            if (!wheel) continue;
            if (axle.steering) wheel->setSteerAngle(steer);
            if (axle.motor) wheel->setMotorTorque(motor);
            placeWheelVisual(*wheel);
        }
    }
    const eng::RigidBody* body = gameObject().tryComponent<eng::RigidBody>();
    // Without a rigid body the speed counts as 0, so off asphalt the emitter is on with a rate of
    // 0.
    updateDust(body ? glm::length(body->velocity()) : 0.0f);
}

void vehiclePlayerScript::updateDust(float speed) {
    eng::ParticleSystem* dust = dustGenerator.get();
    if (!dust) return;
    const auto hit = world().system<eng::PhysicsSystem>().raycast(dust->transform().position(), eng::Vec3(0, -1, 0), dustRay);
    if (!hit) return;
    const auto* renderer = hit->collider->gameObject().tryComponent<eng::MeshRenderer>();
    if (!renderer) return;
    const eng::MaterialRef& material = renderer->sharedMaterial(0);
    // The surface is told by the name of the first material alone, so renaming that material would
    // make the road smoke.
    if (material && material->name == asphaltMaterial) {
        dust->emission = false;
        return;
    }
    // Half the speed in km/h, read to a tenth.
    const float kmh = static_cast<float>(eng::roundHalfEven(static_cast<double>(speed * kmhPerMs) * 10.0)) / 10.0f;
    // At 7.03 m/s the speed is 25.308 km/h, read as 25.3, which gives a rate of 12.65.
    dust->emission = true;
    dust->rate = kmh * 0.5f;
}

void registervehiclePlayerScript() {
    eng::Registry::instance()
        .component<vehiclePlayerScript>("vehiclePlayerScript")
        .field("axleInfos", &vehiclePlayerScript::axleInfos)
        .field("maxMotorTorque", &vehiclePlayerScript::maxMotorTorque)
        .field("maxSteeringAngle", &vehiclePlayerScript::maxSteeringAngle)
        .field("dustGenerator", &vehiclePlayerScript::dustGenerator);
}

}  // namespace kaasu
