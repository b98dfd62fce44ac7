// The endless road's traffic cars: the town cars' bodies and wheels on a rigid body that really
// drives, four wheel colliders in two axles, steered and driven by `vehicleScript`. The body is
// tagged "este", so riding into a car throws the rider like any other obstacle.
#include <array>

#include "content/generators/content_json.h"
#include "content/generators/course_kit.h"
#include "content/generators/road_tiles.h"
#include "content/generators/traffic_cars.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using nlohmann::json;

namespace {

// Suspension: the wheel hangs 0.3 m at most below its collider object and rests near the middle
// of that travel, so the collider objects sit this far above the hubs of the model.
constexpr float suspension = 0.3f;   // metres
constexpr float hubLift = 0.2f;      // metres
constexpr float carMass = 1200.0f;   // kg
// Air drag sets the cruising speed: 500 N m on the rear axle levels off near 15 m/s (54 km/h), a
// car the bike overtakes and meets on the other lane.
constexpr float carDrag = 0.16f;
constexpr float carAngularDrag = 1.0f;
constexpr float steeringLimit = 30.0f;   // degrees

json vec(float x, float y, float z) { return json::array({x, y, z}); }

// The model's wheel at `at` becomes a wheel collider object there with the wheel as its first
// child; the child is wrapped so that its own x is the axle, as the collider's pose turns it.
json wheelCollider(json modelWheel, float radius) {
    const std::array<float, 3> at = modelWheel["position"].get<std::array<float, 3>>();
    const std::string name = modelWheel["name"].get<std::string>();
    modelWheel["position"] = vec(0.0f, 0.0f, 0.0f);
    json visual = content::object("visual", {0, 0, 0});
    visual["children"] = json::array({std::move(modelWheel)});
    json w = content::object(name, {at[0], at[1] + hubLift, at[2]});
    content::addComponent(w, "WheelCollider",
                          {{"radius", radius}, {"mass", 20.0f}, {"suspensionDistance", suspension}, {"spring", 35000.0f},
                           {"damper", 4500.0f}, {"targetPosition", 0.5f}});
    w["children"] = json::array({std::move(visual)});
    return w;
}

}  // namespace

eng::GameObject& generateRoadCar(eng::World& templates, const json& params, const std::string& name) {
    const std::string kind = params.value("kind", std::string("sedan"));
    const std::array<float, 3> paint = params.value("paint", std::array<float, 3>{0.7f, 0.1f, 0.1f});
    json model = carModel(kind, paint);   // body, then wheels fl, fr, rl, rr
    const json& bodyPart = model[0];
    const std::array<float, 3> bodyAt = bodyPart["position"].get<std::array<float, 3>>();
    const std::array<float, 3> bodySize = bodyPart["components"][0]["fields"]["shape"]["size"].get<std::array<float, 3>>();
    const float radius = model[1]["position"][1].get<float>();   // hubs sit at the wheel radius

    json root = content::object("roadcar", {0, 0, 0});
    root["tag"] = course::tag::obstacle;
    json children = json::array({bodyPart});
    for (std::size_t i = 1; i < model.size(); ++i) children.push_back(wheelCollider(model[i], radius));
    root["children"] = std::move(children);
    // One box round the lower body and another, narrower, round the glass house.
    const float roofTop = bodyAt[1] + bodySize[1] * 1.9f;
    content::addComponent(root, "BoxCollider", {{"center", vec(0.0f, bodyAt[1], 0.0f)}, {"size", bodySize}});
    content::addComponent(root, "BoxCollider",
                          {{"center", vec(0.0f, (bodyAt[1] + bodySize[1] * 0.5f + roofTop) * 0.5f, 0.0f)},
                           {"size", vec(bodySize[0] * 0.88f, roofTop - bodyAt[1] - bodySize[1] * 0.5f, bodySize[2] * 0.5f)}});
    // A low centre of mass keeps the car on its wheels through the sharpest bends.
    content::addComponent(root, "RigidBody",
                          {{"mass", carMass}, {"drag", carDrag}, {"angularDrag", carAngularDrag},
                           {"centerOfMass", vec(0.0f, radius, 0.0f)}});
    content::addComponent(root, "vehicleScript",
                          {{"maxSteeringAngle", steeringLimit},
                           {"axleInfos", json::array({{{"leftWheel", "roadcar/wheel fl"}, {"rightWheel", "roadcar/wheel fr"},
                                                       {"motor", false}, {"steering", true}},
                                                      {{"leftWheel", "roadcar/wheel rl"}, {"rightWheel", "roadcar/wheel rr"},
                                                       {"motor", true}, {"steering", false}}})}});
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(root, "content/resources/" + name + ".json (roadcar generator)");
}

}  // namespace kaasu
