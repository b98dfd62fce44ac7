#include "content/generators/map_objectives.h"

#include "content/generators/content_json.h"

namespace kaasu::objectives {

using json = nlohmann::json;

namespace {

constexpr float crateSize = 1.2f;        // metres
constexpr float helmetHover = 0.8f;      // the helmet's centre over the ground
// The pickup volume reaches from the ground to over a rider's head, so a bike passing through
// the helmet's spot collects it however it rides.
constexpr std::array<float, 3> pickupVolume{1.8f, 2.2f, 1.8f};

constexpr content::Vec plank{0.72f, 0.5f, 0.24f};
constexpr content::Vec plankDark{0.45f, 0.3f, 0.14f};

// The material is named, so every crate and helmet of a map draws with the same few.
void namedShape(json& o, const std::string& kind, const content::Vec& size, const content::Vec& colour, const char* material) {
    content::addShape(o, kind, size, colour);
    o["components"].back()["fields"]["materials"][0]["name"] = material;
}

json shape(const std::string& name, const content::Vec& at, const std::string& kind, const content::Vec& size,
           const content::Vec& colour, const char* material) {
    json o = content::object(name, at);
    namedShape(o, kind, size, colour, material);
    return o;
}

}  // namespace

json crate(int number, const Point& base, float yaw) {
    json o = content::object("crate" + std::to_string(number), {base[0], base[1] + crateSize * 0.5f, base[2]}, {0, yaw, 0});
    o["tag"] = "crate";
    namedShape(o, "box", {crateSize, crateSize, crateSize}, plank, "objective_crate");
    // Dark battens round the box, so it reads as a plank crate.
    const float band = crateSize * 1.03f;
    const float thin = crateSize * 0.14f;
    o["children"] = json::array({shape("batten", {0, 0, 0}, "box", {band, band, thin}, plankDark, "objective_batten"),
                                 shape("batten", {0, 0, 0}, "box", {thin, band, band}, plankDark, "objective_batten"),
                                 shape("batten", {0, 0, 0}, "box", {band, thin, band}, plankDark, "objective_batten")});
    content::addComponent(o, "BoxCollider", {{"isTrigger", true}, {"size", {crateSize, crateSize, crateSize}}});
    content::addComponent(o, "crate", {{"brokenwood", {{"resource", "brokenwood"}}}});
    return o;
}

json hiddenItem(int number, const Point& base) {
    json o = content::object("hiddenitem" + std::to_string(number), {base[0], base[1] + helmetHover, base[2]});
    o["tag"] = "hiddenitem";
    // A gold helmet: the shell, a dark visor at the front and a stripe over the top.
    o["children"] = json::array({
        shape("shell", {0, 0, 0}, "sphere", {0.55f, 0.55f, 0.55f}, {0.95f, 0.75f, 0.15f}, "helmet_gold"),
        shape("visor", {0, 0.02f, 0.2f}, "box", {0.4f, 0.16f, 0.16f}, {0.08f, 0.1f, 0.14f}, "helmet_visor"),
        shape("stripe", {0, 0.05f, 0}, "box", {0.1f, 0.5f, 0.56f}, {0.85f, 0.1f, 0.1f}, "helmet_stripe"),
        shape("rim", {0, -0.2f, 0}, "cylinder", {0.5f, 0.06f, 0.0f}, {0.2f, 0.2f, 0.22f}, "helmet_rim"),
    });
    content::addComponent(o, "BoxCollider",
                          {{"isTrigger", true},
                           {"center", {0.0f, pickupVolume[1] * 0.5f - helmetHover, 0.0f}},
                           {"size", pickupVolume}});
    content::addComponent(o, "hiddenitem", {{"itemnumber", number}});
    return o;
}

}  // namespace kaasu::objectives
