/*
 * Turns a press into a scene change: `update` catches the start of a touch, `pick` follows the
 * camera's ray to a collider and looks its object's name up in `choices`, and a match starts the
 * fade-and-load routine. `onGUI` only draws; the labels take no input themselves.
 */
#include "game/modes/gameTypeSelect.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera_component.h"
#include "engine/render/render_system.h"
#include "game/modes/demo_gui.h"

namespace kaasu {

namespace {

struct Choice {
    const char* selector;   // the 3D object under the labels
    const char* scene;      // what it opens
};
// Names are compared exactly, so renaming a selector in the scene disables its choice. The labels
// come from a separate table in `onGUI`, which has to be kept in step by hand.
constexpr Choice choices[] = {{"AIrunning_Selector", "demo_curvatureControls"}, {"countDown_Selector", "demo_countDown"}};

constexpr float rayLength = 1000.0f;   // metres

}  // namespace

void gameTypeSelect::update() {
    // The primary pointer is the mouse or the first finger on the screen.
    const eng::Input& in = world().system<eng::InputSystem>().input();
    // Only the began phase counts, so a finger held down does not pick again every frame.
    if (in.touchCount() > 0 && in.touch(0).phase == eng::TouchPhase::Began) pick(in.touch(0).position);
}

void gameTypeSelect::pick(eng::Vec2 pointer) {
    const eng::Camera* camera = world().system<eng::RenderSystem>().mainCamera();
    if (!camera) return;
    const eng::Ray ray = camera->screenPointToRay(pointer);
    const auto hit = world().system<eng::PhysicsSystem>().raycast(ray.origin, ray.direction, rayLength);
    // A press that meets nothing within the ray's length is dropped, as is one on an object that
    // is not in the table.
    if (!hit) return;
    const std::string& name = hit->collider->gameObject().name();
    for (const Choice& c : choices) {
        if (name != c.selector) continue;
        eng::startRoutine(*this, demo::fadeAndLoad(world(), c.scene));
        return;
    }
}

void gameTypeSelect::onGUI() {
    const eng::Vec2 s = demo::screen();
    const float w = s.x, h = s.y;
    demo::shadowLabel(w / 2.2f, h / 20.0f, "Endless Road Generator", 30.0f, 2.0f);
    demo::shadowLabel(w / 2.2f, h / 7.0f, "tiles laid ahead as you drive, with curves, hills and traffic", 30.0f, 2.0f);
    demo::shadowLabel(w / 2.2f, h / 4.5f, "pick a demonstration", 30.0f, 2.0f);
    const struct {
        float x;
        const char* title;
        const char* kind;
    } columns[] = {{w / 6.0f, "Endless", "RUN"}, {w / 1.5f, "Eliminate", "RACE"}};
    // On a 1200 by 900 screen the columns use x 200 and 800, and the rows y 300, about 409 and
    // about 474.
    for (const auto& c : columns) {
        demo::shadowLabel(c.x, h / 3.0f, c.title, 40.0f, 1.0f);
        demo::shadowLabel(c.x, h / 2.2f, c.kind, 40.0f, 1.0f);
        demo::shadowLabel(c.x, h / 1.9f, "(click here)", 16.0f, 1.0f);
    }
}

void registergameTypeSelect() { eng::Registry::instance().component<gameTypeSelect>("gameTypeSelect"); }

}  // namespace kaasu
