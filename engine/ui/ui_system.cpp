#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_selectable.h"

namespace eng {

UiSystem::UiSystem(World& world) : world_(world) {}

UiSystem::~UiSystem() = default;

Input& UiSystem::input() const {
    if (input_) return *input_;
    if (InputSystem* s = world_.trySystem<InputSystem>()) return s->input();
    return Input::instance();
}

Vec2 UiSystem::screenSize() const {
    const Input& in = input();
    return {static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
}

const UiLayout& UiSystem::relayout() {
    layout_.build(world_, screenSize());
    layoutStale_ = false;
    return layout_;
}

const UiLayout& UiSystem::layout() {
    if (layoutStale_) relayout();
    return layout_;
}

void UiSystem::beginFrame(World& world) {
    // Most frames have no pointer on the UI: nothing is laid out for them, and the router, which
    // then reads no layout, gets an empty one rather than last frame's pointers.
    const Input& in = input();
    if (router_.needsLayout(in)) {
        layout_.build(world, screenSize());
        layoutStale_ = false;
    } else {
        layout_.reset(screenSize());
        layoutStale_ = true;
    }
    router_.route(in, layout_, *this);
    editFocusedField();
}

void UiSystem::render(World& world) {
    // Only the system's own overlay is emptied here; one passed to useOverlay is left as it is.
    if (!overlay_) ownOverlay_.clear();
    gui_.beginFrame(input(), screenSize(), world.time().unscaledDeltaTime, renderer_);
}

void UiSystem::gui(World& world) {
    // A frame that is not drawn is neither laid out again nor painted (beginFrame's layout stays
    // the frame's); the immediate GUI still closes its frame (its widgets have run and
    // answered), only its drawing is dropped.
    Overlay& out = overlay();
    if (out.shown) {
        layout_.build(world, screenSize());
        layoutStale_ = false;
        paintCanvases();
    }
    guiStats_ = gui_.endFrame(out);
}

void UiSystem::sceneCleared(World&) {
    layoutStale_ = true;   // its nodes are of the objects just cleared
    router_.clear();
    focused_ = nullptr;
    typed_.clear();
}

void UiSystem::paintCanvases() {
    const auto& nodes = layout_.nodes();
    // Controls tint their target graphics by state; the rest draw in their own colour.
    for (const UiNode& n : nodes)
        if (n.graphic) n.graphic->stateTint_ = {1.0f, 1.0f, 1.0f, 1.0f};
    // A separate loop, because a target may belong to another node and a later reset would wipe
    // its tint. When two controls share a target, the later node wins.
    for (const UiNode& n : nodes) {
        if (!n.selectable) continue;
        UiGraphic* target = n.selectable->targetGraphic ? n.selectable->targetGraphic.get() : n.graphic;
        if (target) target->stateTint_ = n.selectable->stateColor();
    }
    UiPaintContext context{overlay(), sprites_};
    for (const UiNode& n : nodes)
        if (n.onScreen && n.graphic) n.graphic->paint(context, n);
}

namespace {

// Creation order of a component: its object's serial, then its place among the object's components.
bool createdBefore(const Component& a, const Component& b) {
    const GameObject& oa = a.gameObject();
    const GameObject& ob = b.gameObject();
    if (oa.serial() != ob.serial()) return oa.serial() < ob.serial();
    for (const auto& c : oa.components()) {
        if (c.get() == &a) return true;
        if (c.get() == &b) return false;
    }
    return false;
}

}  // namespace

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    auto at = std::find_if(canvases_.begin(), canvases_.end(),
                           [&](const Canvas* c) { return createdBefore(canvas, *c); });
    canvases_.insert(at, &canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::pointerWentDown(UiSelectable* control) {
    // A press anywhere but on the field being edited ends its edit.
    if (UiInputField* f = focused_.get(); f && control != f) focus(nullptr);
}

UiInputField* UiSystem::focusedField() const { return focused_.get(); }

void UiSystem::focus(UiInputField* field) {
    UiInputField* old = focused_.get();
    if (old == field) return;
    // Stored before the two calls, so code they run already sees the new field.
    focused_ = field;
    if (old) old->setFocused(false);
    if (field) field->setFocused(true);
}

bool UiSystem::handleSdlEvent(const SDL_Event& event) {
    if (event.type != SDL_TEXTINPUT) return false;
    typeText(event.text.text);
    return true;
}

void UiSystem::editFocusedField() {
    UiInputField* field = focused_.get();
    if (!field || !field->isInteractable()) {
        if (field) focus(nullptr);
        // Text typed with no usable field is discarded rather than saved for the next one.
        typed_.clear();
        return;
    }
    const Input& in = input();
    // Text goes in before the keys: "ab" and a backspace in one frame leave "a" of it, if the
    // field accepts both letters.
    if (!typed_.empty()) field->typeText(typed_);
    typed_.clear();
    // The calls a change makes may end the edit or destroy the field.
    if ((field = focused_.get()) && in.keyPressed(SDLK_BACKSPACE)) field->backspace();
    if (focused_ && (in.keyPressed(SDLK_RETURN) || in.keyPressed(SDLK_KP_ENTER))) focus(nullptr);
}

}  // namespace eng
