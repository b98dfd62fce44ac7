#include "content/generators/police_cars.h"

#include <array>
#include <tuple>

#include "content/generators/content_json.h"
#include "content/generators/traffic_cars.h"
#include "engine/core/errors.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using json = nlohmann::json;
using content::addComponent;
using content::Vec;

namespace {

// Police colours: white or black bodies, each with a band of the other colour or blue.
constexpr std::array<Vec, 4> bodies = {{{0.92f, 0.92f, 0.94f}, {0.08f, 0.08f, 0.1f}, {0.92f, 0.92f, 0.94f}, {0.12f, 0.2f, 0.5f}}};
constexpr std::array<Vec, 4> bands = {{{0.1f, 0.22f, 0.7f}, {0.92f, 0.92f, 0.94f}, {0.08f, 0.08f, 0.1f}, {0.92f, 0.92f, 0.94f}}};

// A box of one colour; `glow` draws it at full colour whatever the light, as lamps are.
json box(const std::string& name, const Vec& at, const Vec& size, const Vec& colour, bool glow) {
    json o = content::object(name, at);
    json material = {{"color", {colour[0], colour[1], colour[2], 1.0f}}};
    if (glow) material["shader"] = "Unlit/Color";
    addComponent(o, "MeshRenderer", {{"shape", {{"shape", "box"}, {"size", size}}}, {"materials", json::array({material})}});
    return o;
}

}  // namespace

json policeModel(const std::string& kind, int livery) {
    const std::size_t l = livery >= 0 && livery < 4 ? static_cast<std::size_t>(livery) : 0u;
    json model = carModel(kind, bodies[l], WheelAxle::z);
    const std::array<float, 3> body = carBodySize(kind);
    const float bodyY = model[0]["position"][1].get<float>();
    // A band along the doors, part of the body.
    json band = box("band", {0.0f, 0.0f, 0.0f}, {body[0] + 0.02f, body[1] * 0.3f, body[2] * 0.7f}, bands[l], false);
    model[0]["children"] = json::array({std::move(band)});
    // The light bar on the roof: its red and blue halves, which the car flashes in turn.
    const float roofY = bodyY + body[1] * 0.5f + 0.72f;
    // Each half also lights the street round the car, so the flashing shows from far off at night.
    for (const auto& [name, x, colour] : {std::tuple{"lightbar red", -0.3f, Vec{0.95f, 0.08f, 0.05f}},
                                          std::tuple{"lightbar blue", 0.3f, Vec{0.1f, 0.3f, 1.0f}}}) {
        json half = box(name, {x, roofY, -0.2f}, {0.55f, 0.14f, 0.28f}, colour, true);
        addComponent(half, "Light", {{"type", "point"}, {"color", colour}, {"intensity", 3.0f}, {"range", 9.0f}});
        model.push_back(std::move(half));
    }
    return model;
}

eng::GameObject& generatePoliceCar(eng::World& templates, const json& params, const std::string& name) {
    const std::string role = params.value("role", std::string("policecar"));
    if (role != "policecar" && role != "policecarnight")
        throw eng::ContentError("policecar: /params/role: expected \"policecar\" or \"policecarnight\", got \"" + role + "\"");
    const std::string kind = params.value("kind", std::string("sedan"));
    json root = content::object(role, {0, 0, 0});
    json holder = content::object("model", {0, 0, 0});
    holder["children"] = policeModel(kind, params.value("livery", 0));
    root["children"] = json::array({std::move(holder)});
    addComponent(root, role, json::object());
    // Quick to turn and to brake, so it follows a bike through the corners; no braking into
    // the destination, which is the bike itself.
    addComponent(root, "NavAgent",
                 {{"speed", params.value("speed", 11.0f)}, {"angularSpeed", 360.0f}, {"acceleration", 14.0f},
                  {"stoppingDistance", 0.3f}, {"radius", 0.8f}, {"height", 1.8f}, {"autoBraking", false},
                  {"avoidanceQuality", 2}});
    addComponent(root, "AudioSource", {{"clip", "police_siren"}, {"loop", true}, {"volume", 0.0f}, {"playOnAwake", false}});
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(root, "content/resources/" + name + ".json (policecar generator)");
}

eng::GameObject& generateExplosion(eng::World& templates, const json&, const std::string& name) {
    json root = content::object("explosion", {0, 0, 0});
    addComponent(root, "explosion", json::object());
    // A flash of fire that spreads and fades, and dark smoke rising after it.
    json fire = content::object("fire", {0.0f, 0.5f, 0.0f}, {-90.0f, 0.0f, 0.0f});
    addComponent(fire, "ParticleSystem",
                 {{"looping", false}, {"duration", 0.3f}, {"rate", 400.0f}, {"startSpeed", 9.0f}, {"startSize", 1.2f},
                  {"endSizeScale", 2.5f}, {"startLifetime", 0.7f}, {"startColor", {1.0f, 0.55f, 0.12f, 1.0f}},
                  {"coneAngle", 80.0f}, {"radius", 0.8f}, {"gravity", -2.0f}, {"additive", true}, {"maxParticles", 200}});
    json smoke = content::object("smoke", {0.0f, 1.0f, 0.0f}, {-90.0f, 0.0f, 0.0f});
    addComponent(smoke, "ParticleSystem",
                 {{"looping", false}, {"duration", 1.5f}, {"rate", 40.0f}, {"startSpeed", 2.5f}, {"startSize", 1.5f},
                  {"endSizeScale", 3.0f}, {"startLifetime", 2.0f}, {"startColor", {0.15f, 0.14f, 0.13f, 0.8f}},
                  {"coneAngle", 30.0f}, {"radius", 1.0f}, {"maxParticles", 100}});
    json flash = content::object("flash", {0.0f, 1.0f, 0.0f});
    addComponent(flash, "Light", {{"type", "point"}, {"color", {1.0f, 0.6f, 0.2f}}, {"intensity", 4.0f}, {"range", 12.0f}});
    root["children"] = json::array({std::move(fire), std::move(smoke), std::move(flash)});
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(root, "content/resources/" + name + ".json (explosion generator)");
}

void registerPoliceGenerators() {
    eng::Resources::instance().registerGenerator("policecar", generatePoliceCar);
    eng::Resources::instance().registerGenerator("explosion", generateExplosion);
}

}  // namespace kaasu
