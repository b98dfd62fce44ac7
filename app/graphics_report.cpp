/*
 * Reads the graphics level back from the live scene, so the report shows the state the level left
 * behind and not just its number. graphicsJson finds the scene's objects by fixed names and uses a
 * plain fallback, or leaves keys out, when one is missing. addGraphicsReport registers a writer
 * that calls it for a report and keeps the field only when the result is not null. Renaming one of
 * those objects therefore changes the report without raising an error.
 */
#include "app/graphics_report.h"

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/scene/run_report.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeControl.h"
#include "game/ride/shadowsettings.h"

namespace kaasu {

namespace {

// Whether child 0 of the named object is on (false when either is missing).
bool firstChildOn(eng::World& w, const char* name) {
    eng::GameObject* o = w.tryFind(name);
    eng::Transform* c = o ? o->transform().tryChild(0) : nullptr;
    return c && c->gameObject().activeSelf();
}

const char* shadowName(eng::ShadowType t) {
    switch (t) {
    case eng::ShadowType::None: return "none";
    case eng::ShadowType::Hard: return "hard";
    case eng::ShadowType::Soft: return "soft";
    }
    // Reached only by a value outside the three cases above, so the caller still gets a valid
    // string.
    return "none";
}

}  // namespace

nlohmann::json graphicsJson(eng::World& world) {
    const auto* settings = world.tryFindComponent<shadowsettings>();
    // A nullptr becomes a JSON null, which the writer below tests with is_null().
    if (!settings) return nullptr;
    nlohmann::json g;
    g["level"] = settings->shadowison;
    eng::GameObject* text = world.tryFind("graphicstext");
    const auto* t = text ? text->tryComponent<eng::UiText>() : nullptr;
    g["text"] = t ? t->text : "";
    eng::GameObject* camera = world.tryFind("Main Camera");
    const auto* cam = camera ? camera->tryComponent<eng::Camera>() : nullptr;
    // 0 stands for a missing camera.
    g["far_clip"] = cam ? cam->farClipPlane : 0.0f;
    eng::GameObject* sunObject = world.tryFind("Directional Light");
    // Without the sun or its light these three keys are absent, unlike the other fields, which
    // have fallbacks.
    if (const auto* sun = sunObject ? sunObject->tryComponent<eng::Light>() : nullptr) {
        g["shadows"] = shadowName(sun->shadows);
        g["shadow_resolution"] = eng::shadowResolutionName(sun->shadowResolution);
        g["sun_intensity"] = sun->intensity;
    }
    g["sun_extra"] = firstChildOn(world, "Directional Light");
    g["spawn_light"] = firstChildOn(world, "spawnplace");
    g["brake_light"] = firstChildOn(world, "Components");
    eng::GameObject* bike = world.tryFind("mopo");
    const auto* control = bike ? bike->tryComponent<BikeControl>() : nullptr;
    g["bike_shadow"] = control ? control->shadow : 0;
    return g;
}

void addGraphicsReport() {
    eng::RunReport::addWriter("graphics", [](eng::World& w, nlohmann::json& r) {
        nlohmann::json g = graphicsJson(w);
        if (!g.is_null()) r["graphics"] = std::move(g);
    });
}

}  // namespace kaasu
