/*
 * Lets game code change or read a component on another object without including engine headers
 * itself. Each helper looks the component up afresh on each call and keeps nothing between calls.
 * The particle helpers also search the object's children, while the others, apart from a fallback
 * in setText, look only at the object itself.
 */
#include "game/common/engine_bits.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen_effect_components.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"

namespace kaasu {

// The three lookups are independent, so an object with several of these components gets the text
// in each. The child fallback tests only for UiText and TextMesh: an input field without either
// also passes its text to a UiText below it.
void setText(eng::GameObject& object, std::string_view text) {
    if (auto* t = object.tryComponent<eng::UiText>()) t->text = std::string(text);
    if (auto* t = object.tryComponent<eng::TextMesh>()) t->text = std::string(text);
    if (auto* f = object.tryComponent<eng::UiInputField>()) f->setText(std::string(text));
    // A popup template may keep its text one level down.
    if (!object.tryComponent<eng::UiText>() && !object.tryComponent<eng::TextMesh>())
        if (auto* t = object.tryComponentInChildren<eng::UiText>(true)) t->text = std::string(text);
}

// Returns a pointer into the component's own string, so it follows later text changes and must not
// outlive the component. Text that setText placed in a child or an input field is not found here.
const std::string* shownText(const eng::GameObject& object) {
    if (auto* t = object.tryComponent<eng::UiText>()) return &t->text;
    if (auto* t = object.tryComponent<eng::TextMesh>()) return &t->text;
    return nullptr;
}

void setSliderValue(eng::GameObject& object, float value) {
    if (auto* s = object.tryComponent<eng::UiSlider>()) s->setValue(value);
}

void setEmission(eng::GameObject& object, bool on) {
    if (auto* p = object.tryComponentInChildren<eng::ParticleSystem>(true)) p->emission = on;
}

void setStartColor(eng::GameObject& object, eng::Color color) {
    if (auto* p = object.tryComponentInChildren<eng::ParticleSystem>(true)) p->startColor = color;
}

void playParticles(eng::GameObject& object) {
    if (auto* p = object.tryComponentInChildren<eng::ParticleSystem>(true)) p->play();
}

// False can mean either a stopped effect or no particle system at all.
bool particlesPlaying(eng::GameObject& object) {
    auto* p = object.tryComponentInChildren<eng::ParticleSystem>(true);
    return p && p->isPlaying();
}

void setBrokenGlass(eng::GameObject& camera, bool on) {
    if (auto* e = camera.tryComponent<eng::BrokenGlass>()) e->enabled = on;
}

void setTunnelVision(eng::GameObject& camera, bool on) {
    if (auto* e = camera.tryComponent<eng::TunnelVision>()) e->enabled = on;
}

void setRadialBlur(eng::GameObject& camera, bool on) {
    if (auto* e = camera.tryComponent<eng::RadialBlur>()) e->enabled = on;
}

void setOcclusionCulling(eng::GameObject& camera, bool on) {
    if (auto* c = camera.tryComponent<eng::Camera>()) c->useOcclusionCulling = on;
}

void setSprite(eng::GameObject& image, std::string_view sprite) {
    if (auto* i = image.tryComponent<eng::UiImage>()) i->setSprite(std::string(sprite));
}

}  // namespace kaasu

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/render_system.h"
#include "game/bike/WheelSkidmarks.h"

namespace kaasu {

// Needs both a renderer on the object and a render system in the world; without either, the object
// keeps its material. The material is requested from the library by name alone, with the other
// descriptor fields left at their defaults.
void setMaterial(eng::GameObject& object, std::string_view material) {
    auto* renderer = object.tryComponent<eng::MeshRenderer>();
    eng::RenderSystem* rs = object.world().trySystem<eng::RenderSystem>();
    if (!renderer || !rs) return;
    eng::MaterialDesc desc;
    desc.name = std::string(material);
    renderer->setSharedMaterial(rs->library().material(desc));
}

void setSkidmarks(eng::GameObject& wheelColliderObject, bool on) {
    if (auto* s = wheelColliderObject.tryComponent<WheelSkidmarks>()) s->enabled = on;
}

bool hasSkidmarks(eng::GameObject& wheelColliderObject) {
    return wheelColliderObject.tryComponent<WheelSkidmarks>() != nullptr;
}

// Colliders on child objects keep their state.
void setOwnColliderEnabled(eng::GameObject& object, bool on) {
    if (auto* c = object.tryComponent<eng::Collider>()) c->enabled = on;
}

}  // namespace kaasu
