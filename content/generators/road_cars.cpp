// The endless road's traffic cars: the town cars' bodies and wheels on a rigid body that really
// drives, four wheel colliders in two axles, steered and driven by `vehicleScript`. The body is
// tagged "este", so riding into a car throws the rider like any other obstacle. The road
// demonstrations' player car is the same car driven by `vehiclePlayerScript` from the input axes.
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
// The demonstrations' player car: 900 N m on the rear axle and less drag reach about 130 km/h, so
// the race's kilometre in a minute asks for full throttle on the straights.
constexpr float playerTorque = 900.0f;
constexpr float playerDrag = 0.12f;
constexpr float playerSteering = 25.0f;   // degrees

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

// The car's body on its wheels: the model's body, four wheel colliders, two boxes round the body
// and the glass house, and a rigid body with a low centre of mass.
json carOnWheels(const std::string& rootName, const json& params, float drag) {
    const std::string kind = params.value("kind", std::string("sedan"));
    const std::array<float, 3> paint = params.value("paint", std::array<float, 3>{0.7f, 0.1f, 0.1f});
    json model = carModel(kind, paint);   // body, then wheels fl, fr, rl, rr
    const json& bodyPart = model[0];
    const std::array<float, 3> bodyAt = bodyPart["position"].get<std::array<float, 3>>();
    const std::array<float, 3> bodySize = carBodySize(kind);
    const float radius = model[1]["position"][1].get<float>();   // hubs sit at the wheel radius

    json root = content::object(rootName, {0, 0, 0});
    json children = json::array({bodyPart});
    for (std::size_t i = 1; i < model.size(); ++i) children.push_back(wheelCollider(model[i], radius));
    root["children"] = std::move(children);
    const float roofTop = bodyAt[1] + bodySize[1] * 1.9f;
    content::addComponent(root, "BoxCollider", {{"center", vec(0.0f, bodyAt[1], 0.0f)}, {"size", bodySize}});
    content::addComponent(root, "BoxCollider",
                          {{"center", vec(0.0f, (bodyAt[1] + bodySize[1] * 0.5f + roofTop) * 0.5f, 0.0f)},
                           {"size", vec(bodySize[0] * 0.88f, roofTop - bodyAt[1] - bodySize[1] * 0.5f, bodySize[2] * 0.5f)}});
    // A low centre of mass keeps the car on its wheels through the sharpest bends.
    content::addComponent(root, "RigidBody",
                          {{"mass", carMass}, {"drag", drag}, {"angularDrag", carAngularDrag},
                           {"centerOfMass", vec(0.0f, radius, 0.0f)}});
    return root;
}

// Front axle steering, rear axle driven.
json axles(const std::string& root) {
    return json::array({{{"leftWheel", root + "/wheel fl"}, {"rightWheel", root + "/wheel fr"}, {"motor", false}, {"steering", true}},
                        {{"leftWheel", root + "/wheel rl"}, {"rightWheel", root + "/wheel rr"}, {"motor", true}, {"steering", false}}});
}

eng::GameObject& load(eng::World& templates, const json& root, const std::string& name, const char* generator) {
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(root, "content/resources/" + name + ".json (" + generator + " generator)");
}

}  // namespace

eng::GameObject& generateRoadCar(eng::World& templates, const json& params, const std::string& name) {
    json root = carOnWheels("roadcar", params, carDrag);
    root["tag"] = course::tag::obstacle;
    content::addComponent(root, "vehicleScript", {{"maxSteeringAngle", steeringLimit}, {"axleInfos", axles("roadcar")}});
    return load(templates, root, name, "roadcar");
}

eng::GameObject& generateDemoCar(eng::World& templates, const json& params, const std::string& name) {
    json root = carOnWheels("player_vehicle", params, playerDrag);
    // Dust from under the tail, blown backwards; the car's script turns it on over grass.
    json dust = content::object("dust", {0.0f, 0.15f, -2.0f}, {-10.0f, 180.0f, 0.0f});
    content::addComponent(dust, "ParticleSystem",
                          {{"emission", false}, {"rate", 0.0f}, {"startSpeed", 1.5f}, {"startSize", 0.7f},
                           {"endSizeScale", 2.5f}, {"startLifetime", 1.2f}, {"startColor", {0.55f, 0.47f, 0.36f, 0.7f}},
                           {"coneAngle", 35.0f}, {"gravity", -0.2f}, {"maxParticles", 300}});
    // The camera rides behind and above the car, looking a little down the road.
    json camera = content::object("Main Camera", {0.0f, 2.7f, -6.5f}, {12.0f, 0.0f, 0.0f});
    camera["tag"] = "MainCamera";
    content::addComponent(camera, "Camera", {{"fieldOfView", 60.0f}, {"farClipPlane", 170.0f},
                                             {"backgroundColor", {0.72f, 0.8f, 0.88f, 1.0f}}});
    // The road's pieces follow the bike by the name "mopo"; in the demonstrations that is the car.
    json marker = content::object("mopo", {0.0f, 0.0f, 0.0f});
    root["children"].push_back(std::move(dust));
    root["children"].push_back(std::move(camera));
    root["children"].push_back(std::move(marker));
    content::addComponent(root, "vehiclePlayerScript",
                          {{"maxMotorTorque", playerTorque}, {"maxSteeringAngle", playerSteering},
                           {"axleInfos", axles("player_vehicle")}, {"dustGenerator", "player_vehicle/dust"}});
    return load(templates, root, name, "democar");
}

}  // namespace kaasu
