#include "content/generators/bike_showroom.h"

#include <string>

#include "content/generators/bike_generator.h"
#include "content/generators/bike_table.h"
#include "content/generators/content_json.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using nlohmann::json;

namespace {

// Pieces of the riding bike that have no place on a stand: physics, the controller, the rider's
// seat markers and camera points, engine sounds that would idle in the garage, exhaust flames.
bool ridingComponent(const std::string& type) {
    return type == "RigidBody" || type == "BoxCollider" || type == "SphereCollider" || type == "BikeControl" ||
           type == "AudioSource" || type == "ParticleSystem";
}
bool ridingChild(const std::string& name) {
    return name == "Player" || name == "sounds" || name == "views" || name == "bikerMan" || name == "eventPoint" ||
           name == "tuli" || name == "nitroflame";
}

// Without a suspension to settle on, the wheels go down to where they rest under a ridden bike.
void lowerWheels(json& o, float lift) {
    const std::string name = o.value("name", "");
    if (name == "AxleFront" || name == "AxleBack") o["position"][1] = o["position"][1].get<float>() - lift;
    if (auto ch = o.find("children"); ch != o.end())
        for (json& child : *ch) lowerWheels(child, lift);
}

void strip(json& o) {
    if (auto c = o.find("components"); c != o.end()) {
        json kept = json::array();
        for (json& comp : *c)
            if (!ridingComponent(comp.value("type", ""))) kept.push_back(std::move(comp));
        if (kept.empty()) o.erase("components");
        else *c = std::move(kept);
    }
    if (auto ch = o.find("children"); ch != o.end()) {
        json kept = json::array();
        for (json& child : *ch) {
            if (ridingChild(child.value("name", ""))) continue;
            strip(child);
            kept.push_back(std::move(child));
        }
        *ch = std::move(kept);
    }
}

}  // namespace

json showroomBikeJson(const BikeRow& row) {
    json bike = bikeModelJson(row);
    strip(bike);
    lowerWheels(bike, suspensionLift(row));
    bike["tag"] = "rendermopo";
    content::addComponent(bike, "rendertiedot",
                          {{"mopo", row.number},
                           {"name", row.name},
                           {"prize", row.price},
                           {"speed", row.card[0]},
                           {"acc", row.card[1]},
                           {"wheelie", row.card[2]},
                           {"grip", row.card[3]},
                           {"braking", row.card[4]},
                           {"turning", row.card[5]},
                           {"stability", row.card[6]}});
    return bike;
}

void registerShowroomBikes() {
    // The table is read when a template is first wanted, not at registration.
    constexpr int bikes = 21;
    for (int number = 0; number < bikes; ++number) {
        const std::string name = "showroom" + std::to_string(number + 1);
        eng::Resources::instance().registerBuilder(name, [number, name](eng::World& templates) -> eng::GameObject& {
            eng::ContentLoader loader(templates, &eng::Resources::instance());
            return loader.loadObject(showroomBikeJson(bikeRow(number)), name + " (showroom bike generator)");
        });
    }
}

}  // namespace kaasu
