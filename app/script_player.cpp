#include "app/script_player.h"

#include <algorithm>

#include "app/ride_driver.h"
#include "engine/core/angles.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_toggle.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"

namespace kaasu {

namespace {

// Scripted fingers keep clear of the mouse (finger 0) and of a real screen's first fingers.
constexpr int firstScriptFinger = 5;
constexpr int scriptFingers = 5;
constexpr float warpLift = 0.3f;   // m above the object, so the wheels settle onto the ground
constexpr float groundProbe = 5.0f;   // m above and below a warp spot searched for the ground
// Frame times are summed in double from float steps, so t = 1.5 may arrive as 1.4999999.
constexpr double timeSlack = 1e-6;

}  // namespace

void ScriptPlayer::setScript(std::vector<RideEvent> events, std::string file) {
    events_ = std::move(events);
    file_ = std::move(file);
    next_ = 0;
    error_.clear();
}

void ScriptPlayer::fail(const RideEvent& e, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": line " + std::to_string(e.line) + ": " + what;
}

void ScriptPlayer::beginFrame(eng::World& w) {
    eng::Input& input = w.system<eng::InputSystem>().input();
    // Last frame's presses and keys lift before this frame's lines go down.
    for (int finger : fingersDown_) input.setTouch(finger, eng::TouchPhase::Ended);
    fingersDown_.clear();
    for (SDL_Keycode k : keysDown_) input.setKey(k, false);
    keysDown_.clear();
    const double now = w.time().unscaledTime + timeSlack;
    while (error_.empty() && next_ < events_.size() && events_[next_].seconds <= now) play(events_[next_++]);
}

void ScriptPlayer::touchAt(eng::Vec2 p) {
    const int finger = firstScriptFinger + nextFinger_;
    nextFinger_ = (nextFinger_ + 1) % scriptFingers;
    world_.system<eng::InputSystem>().input().setTouch(finger, eng::TouchPhase::Began, p);
    fingersDown_.push_back(finger);
}

// The oldest active control of that name and kind that is on screen; null (with the error set)
// when there is none.
eng::UiSelectable* ScriptPlayer::onScreenControl(const RideEvent& e, const char* what,
                                                 bool (*isKind)(const eng::UiSelectable&)) {
    const eng::UiLayout& layout = world_.system<eng::UiSystem>().relayout();
    const eng::UiNode* best = nullptr;
    std::size_t bestAge = 0;
    bool named = false;
    const auto& objects = world_.objects();
    for (const eng::UiNode& n : layout.nodes()) {
        if (!n.object || !n.selectable || n.object->name() != e.name || !isKind(*n.selectable)) continue;
        named = true;
        if (!n.onScreen) continue;
        const auto age = static_cast<std::size_t>(
            std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == n.object; }) -
            objects.begin());
        if (!best || age < bestAge) {
            best = &n;
            bestAge = age;
        }
    }
    if (best) return best->selectable;
    fail(e, std::string(named ? "the " : "no active ") + what + " \"" + e.name + "\"" + (named ? " is not on screen" : ""));
    return nullptr;
}

void ScriptPlayer::play(const RideEvent& e) {
    switch (e.control) {
        case RideControl::Press: {
            // A button or a toggle, touched at its centre: whatever covers it takes the touch, and
            // one that is not interactable lets it go by.
            auto isPressable = [](const eng::UiSelectable& c) {
                return dynamic_cast<const eng::UiButton*>(&c) || dynamic_cast<const eng::UiToggle*>(&c);
            };
            if (eng::UiSelectable* control = onScreenControl(e, "button or toggle", isPressable))
                if (const eng::UiNode* node = world_.system<eng::UiSystem>().layout().tryNode(*control))
                    touchAt(node->bounds.center());
            return;
        }
        case RideControl::Tap: {
            const eng::Input& input = world_.system<eng::InputSystem>().input();
            touchAt(eng::Vec2(e.value, static_cast<float>(input.screenHeight()) - e.y));
            return;
        }
        case RideControl::Key:
            world_.system<eng::InputSystem>().input().setKey(e.key, true);
            keysDown_.push_back(e.key);
            return;
        case RideControl::Slide: {
            auto isSlider = [](const eng::UiSelectable& c) { return dynamic_cast<const eng::UiSlider*>(&c) != nullptr; };
            if (auto* slider = static_cast<eng::UiSlider*>(onScreenControl(e, "slider", isSlider));
                slider && slider->isInteractable())
                slider->setValue(e.value);
            return;
        }
        case RideControl::Send: send(e); return;
        case RideControl::Warp: warp(e); return;
        default: world_.system<RideDriver>().control(e); return;
    }
}

void ScriptPlayer::send(const RideEvent& e) {
    eng::GameObject* target = world_.tryFind(e.name);
    if (!target) return fail(e, "no active object \"" + e.name + "\"");
    const bool received = std::any_of(target->components().begin(), target->components().end(), [&](const auto& c) {
        const eng::ComponentType* t = c->type();
        return t && t->findOperation(e.operation);
    });
    if (!received) return fail(e, "\"" + e.name + "\" has no receiver for \"" + e.operation + "\"");
    world_.sendMessage(*target, e.operation, e.argument);
}

// The bike at rest on the object's spot and heading, rider seated, as the reset button leaves it.
void ScriptPlayer::warp(const RideEvent& e) {
    eng::GameObject* bike = world_.tryFind("mopo");
    BikeControl* control = bike ? bike->tryComponent<BikeControl>() : nullptr;
    if (!control) return fail(e, "no bike \"mopo\" to warp");
    eng::GameObject* place = world_.tryFind(e.name);
    if (!place) return fail(e, "no active object \"" + e.name + "\"");
    const eng::Transform& to = place->transform();
    const eng::Quat heading = eng::eulerToQuat(eng::Vec3(0.0f, to.eulerAngles().y, 0.0f));
    eng::Vec3 at = to.position() + heading * eng::Vec3(0.0f, 0.0f, -e.value);
    // Away from the object the bike stands on the ground there, not at the object's height:
    // a drop from a hovering pickup's height would land it hard.
    if (e.value != 0.0f)
        if (const auto ground = world_.system<eng::PhysicsSystem>().raycast(at + eng::Vec3(0.0f, groundProbe, 0.0f),
                                                                            eng::Vec3(0.0f, -1.0f, 0.0f), 2.0f * groundProbe))
            at.y = ground->point.y;
    bike->transform().setPosition(at + eng::Vec3(0.0f, warpLift, 0.0f));
    bike->transform().setRotation(heading);
    if (auto* body = bike->tryComponent<eng::RigidBody>()) {
        body->setVelocity(eng::Vec3(0.0f));
        body->setAngularVelocity(eng::Vec3(0.0f));
    }
    // A fallen rider sits again at once; the bike keeps the heading given here.
    if (eng::GameObject* rider = control->playerr.get())
        if (auto* a = rider->tryComponent<BikeAnimation>(); a && a->timer != 0.0f) {
            a->timer = 0.0f;
            control->crash = false;
        }
}

}  // namespace kaasu
