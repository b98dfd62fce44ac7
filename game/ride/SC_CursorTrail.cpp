/*
 * Draws a ribbon behind the pointer by moving a separate object that carries a trail renderer.
 * start creates that object and sets up its look; update then moves it each frame to the world
 * point under the pointer, and the renderer makes the ribbon from that movement. pointer decides
 * between touch and mouse and remembers the last position in pointer_ and lastMouse_.
 */
#include "game/ride/SC_CursorTrail.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera_component.h"
#include "engine/render/material.h"
#include "engine/render/trail_renderer.h"

namespace kaasu {

namespace {
constexpr int capVertices = 2;   // rounds the ribbon's ends
}

// A finger down this frame wins; otherwise the mouse, once it has moved. With neither, the
// pointer stays where it was last seen, so a lifted finger leaves the ribbon where it was.
eng::Vec2 SC_CursorTrail::pointer() {
    const eng::Input& in = world().system<eng::InputSystem>().input();
    if (in.touchCount() > 0) {
        // With several fingers down, the last one in the list leads.
        pointer_ = in.touch(in.touchCount() - 1).position;
    } else if (in.mousePosition() != lastMouse_) {
        pointer_ = in.mousePosition();
    }
    // Recorded during a touch too, so mouse movement from that time does not pull the ribbon away
    // once the finger is lifted.
    lastMouse_ = in.mousePosition();
    return pointer_;
}

void SC_CursorTrail::start() {
    thisCamera = &gameObject().component<eng::Camera>();
    const eng::Input& in = world().system<eng::InputSystem>().input();
    lastMouse_ = pointer_ = in.mousePosition();
    eng::GameObject& trail = world().createObject("Mouse Trail");
    trailTransform = &trail;
    eng::TrailRenderer& renderer = trail.addComponent<eng::TrailRenderer>();
    // The time stays negative until the object has been placed, so the jump from its creation
    // point to the pointer leaves no streak.
    renderer.setTime(-1.0f);
    MoveTrailToCursor(pointer());
    renderer.setTime(trailTime);
    renderer.startWidth = startWidth;
    renderer.endWidth = endWidth;
    renderer.numCapVertices = capVertices;
    eng::Material material;
    material.name = "Mouse Trail";
    material.shader = eng::shaderFromName("Unlit/Color");
    material.color = trailColor;
    renderer.material = eng::makeMaterial(material);
}

void SC_CursorTrail::MoveTrailToCursor(eng::Vec2 screenPosition) {
    // Does nothing until start has set both references, or once either object is gone.
    if (!trailTransform || !thisCamera) return;
    trailTransform->transform().setPosition(
        thisCamera->screenToWorldPoint({screenPosition.x, screenPosition.y, distanceFromCamera}));
}

void SC_CursorTrail::update() { MoveTrailToCursor(pointer()); }

void registerSC_CursorTrail() {
    eng::Registry::instance()
        .component<SC_CursorTrail>("SC_CursorTrail")
        .field("trailColor", &SC_CursorTrail::trailColor)
        .field("distanceFromCamera", &SC_CursorTrail::distanceFromCamera)
        .field("startWidth", &SC_CursorTrail::startWidth)
        .field("endWidth", &SC_CursorTrail::endWidth)
        .field("trailTime", &SC_CursorTrail::trailTime);
}

}  // namespace kaasu
