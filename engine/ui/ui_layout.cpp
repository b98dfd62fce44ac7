/*
 * Flattens each root canvas's object tree into one node array, parents before children, so array
 * order is draw order. A build takes a new pass number, gathers and sorts the canvases, then
 * recurses through their children, composing each node's transform with its parent's. Rects and
 * controls are stamped with the pass number and their node index, which makes lookup a comparison
 * plus an array access and lets old stamps expire without being cleared. Hit testing reads the
 * same array backwards.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_selectable.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

// Every layout pass in the process gets its own number, so a rect placed by one world's pass is
// never read as placed by another's.
std::uint64_t nextPass() {
    static std::uint64_t pass = 0;
    return ++pass;
}


// The rect's on-screen extent in pixels.
ScreenRect boundsOf(const UiAffine& m, Vec2 lo, Vec2 hi) {
    // All four corners are needed because a turn can make any of them the extreme: a 100 by 100
    // square turned 45 degrees spans about 141 pixels each way.
    const Vec2 corners[4] = {m.apply(lo), m.apply({hi.x, lo.y}), m.apply(hi), m.apply({lo.x, hi.y})};
    Vec2 mn = corners[0];
    Vec2 mx = corners[0];
    for (const Vec2& c : corners) {
        mn = glm::min(mn, c);
        mx = glm::max(mx, c);
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// The angle of a direction, as atan2 gives it. Along +x (most rects are not turned) that is
// y itself, +-0, without the library call.
float angleOf(float y, float x) { return y == 0.0f && x > 0.0f ? y : std::atan2(y, x); }

}  // namespace

bool UiNode::contains(Vec2 screenPoint) const {
    // Testing in the rect's own space keeps a turned rect's empty bounding corners from being hit.
    // The upper edges are excluded, so two rects sharing an edge do not both claim it.
    const Vec2 p = toScreen.inverseApply(screenPoint);
    return p.x >= localMin.x && p.x < localMax.x && p.y >= localMin.y && p.y < localMax.y;
}

void UiLayout::reset(Vec2 screen) {
    nodes_.clear();
    canvases_.clear();
    screen_ = screen;
    pass_ = nextPass();
}

void UiLayout::build(World& world, Vec2 screen) {
    reset(screen);
    // Leaves an empty pass, and keeps a zero size out of the scale arithmetic below.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;

    // The UI system lists every woken canvas in creation order; a canvas's awake makes the system.
    if (const UiSystem* ui = world.trySystem<UiSystem>())
        for (Canvas* c : ui->canvases())
            if (c->gameObject().activeInHierarchy()) canvases_.push_back(c);
    // Nested canvases are laid out as plain rects of their outer canvas.
    std::erase_if(canvases_, [](Canvas* c) {
        // The search starts at the parent so that the canvas does not find itself.
        const Transform* parent = c->transform().parent();
        return !c->enabled || (parent && parent->gameObject().tryComponentInParent<Canvas>());
    });
    // By sort order, creation order within one: an insertion sort, stable and allocation-free
    // for the handful of canvases a scene has.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);

    for (Canvas* canvas : canvases_) {
        const float ppu = canvas->pixelsPerUnit(screen);
        const int root = addNode(canvas->gameObject(), -1);
        // This reference must not be used once visit runs: adding nodes can move the array.
        UiNode& n = nodes_[root];
        // A UiRect on the canvas's own object is ignored, since the canvas always spans the
        // screen.
        n.rect = nullptr;
        // The canvas origin is the screen centre. For 1920x1080 at 2 pixels per unit it sits at
        // (960, 540), and the local rect runs from (-480, -270) to (480, 270).
        n.toScreen = UiAffine::make(screen * 0.5f, 0.0f, Vec2(ppu));
        n.localMax = screen / ppu * 0.5f;
        n.localMin = -n.localMax;
        n.bounds = {0.0f, 0.0f, screen.x, screen.y};
        n.box = n.bounds;
        n.pixelsPerUnit = ppu;
        n.onScreen = true;
        for (Transform* child : canvas->transform().children()) visit(*child, root);
    }
}

std::uint8_t UiLayout::rolesOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    const auto address = reinterpret_cast<std::uintptr_t>(type);
    RoleSlot& slot = roles_[((address >> 4) ^ (address >> 11)) % roleSlots];
    // An unused slot holds a null type, which matches no class, so it falls through to the casts.
    if (slot.type == type) return slot.roles;
    std::uint8_t roles = 0;
    if (dynamic_cast<const UiGraphic*>(&c)) roles |= graphicRole;
    if (dynamic_cast<const UiSelectable*>(&c)) roles |= selectableRole;
    if (dynamic_cast<const UiRect*>(&c)) roles |= rectRole;
    slot = {type, roles};
    return roles;
}

void UiLayout::fillRoles(UiNode& n) {
    for (const auto& owned : n.object->components()) {
        Component* c = owned.get();
        const std::uint8_t roles = rolesOf(*c);
        if (!roles) continue;
        // The first enabled graphic and control, and the first rect whether enabled or not.
        if ((roles & graphicRole) && !n.graphic && c->enabled) n.graphic = static_cast<UiGraphic*>(c);
        if ((roles & selectableRole) && !n.selectable && c->enabled) n.selectable = static_cast<UiSelectable*>(c);
        if ((roles & rectRole) && !n.rect) n.rect = static_cast<UiRect*>(c);
    }
}

int UiLayout::addNode(GameObject& object, int parent) {
    UiNode n;
    n.object = &object;
    n.parent = parent;
    fillRoles(n);
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
    if (n.selectable) {
        // Only the first enabled control of an object is stamped; tryNode gives null for its
        // others.
        n.selectable->layoutPass_.value = pass_;
        n.selectable->layoutNode_.value = index;
    }
    return index;
}

void UiLayout::visit(Transform& t, int parent) {
    GameObject& object = t.gameObject();
    // Skips the whole subtree, not just this object.
    if (!object.activeInHierarchy()) return;

    const int index = addNode(object, parent);
    // Taken after addNode, whose push_back may move the array.
    const UiNode& up = nodes_[parent];
    UiRect* rect = nodes_[index].rect;

    // An object without a rect fills its parent.
    const Vec2 anchorMin = rect ? rect->anchorMin : Vec2(0.0f);
    const Vec2 anchorMax = rect ? rect->anchorMax : Vec2(1.0f);
    const Vec2 pivot = rect ? rect->pivot : Vec2(0.5f);
    const Vec2 grow = rect ? rect->size : Vec2(0.0f);

    const Vec2 parentSize = up.localMax - up.localMin;
    // With a parent from -100 to 100 and anchors 0.25 and 0.75, the area is -50 to 50; a size of
    // 20 makes the rect 120 wide, and a centred pivot lands at 0.
    const Vec2 areaMin = up.localMin + parentSize * anchorMin;
    const Vec2 areaMax = up.localMin + parentSize * anchorMax;
    const Vec2 size = (areaMax - areaMin) + grow;
    const Vec3 p = t.localPosition();
    const Vec2 pivotAt = areaMin + (areaMax - areaMin) * pivot + Vec2(p.x, p.y);
    const Vec3 turnedX = t.localRotation() * Vec3(1.0f, 0.0f, 0.0f);
    const float radians = angleOf(turnedX.y, turnedX.x);
    const Vec3 scale = t.localScale();

    UiNode& n = nodes_[index];
    n.rect = rect;
    n.toScreen = up.toScreen.then(UiAffine::make(pivotAt, radians, {scale.x, scale.y}));
    // Own space has its origin at the pivot: pivot 0 gives 0 to size, pivot 1 gives -size to 0.
    n.localMin = -size * pivot;
    n.localMax = size * (Vec2(1.0f) - pivot);
    n.bounds = boundsOf(n.toScreen, n.localMin, n.localMax);
    // Axis lengths carry the accumulated scale without the turn. A 100x50 rect at scale 2, with
    // its centred pivot at (400, 300), gets the box (300, 250, 200, 100).
    const float sx = glm::length(n.toScreen.axisX);
    const float sy = glm::length(n.toScreen.axisY);
    const Vec2 at = n.toScreen.origin;
    n.box = {at.x - sx * size.x * pivot.x, at.y - sy * size.y * pivot.y, sx * size.x, sy * size.y};
    n.pivot = pivot;
    n.rotation = glm::degrees(angleOf(n.toScreen.axisX.y, n.toScreen.axisX.x));
    n.pixelsPerUnit = sy;
    // Touching the screen's edge counts as on screen. Children are visited either way, as they may
    // reach into view.
    n.onScreen = n.bounds.x <= screen_.x && n.bounds.right() >= 0.0f && n.bounds.y <= screen_.y &&
                 n.bounds.top() >= 0.0f;
    if (rect) {
        rect->layoutPass_.value = pass_;
        rect->layoutNode_.value = index;
    }

    for (Transform* child : t.children()) visit(*child, index);
}

const UiNode* UiLayout::tryNode(const UiRect& rect) const {
    // The index check covers a rect never placed, whose index is still -1.
    if (rect.layoutPass_.value != pass_ || rect.layoutNode_.value < 0) return nullptr;
    return &nodes_[static_cast<std::size_t>(rect.layoutNode_.value)];
}

const UiNode* UiLayout::tryNode(const UiSelectable& control) const {
    if (control.layoutPass_.value != pass_ || control.layoutNode_.value < 0) return nullptr;
    return &nodes_[static_cast<std::size_t>(control.layoutNode_.value)];
}

UiLayout::Hit UiLayout::hitTest(Vec2 screenPoint) const {
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const UiNode& n = nodes_[i];
        // A canvas's own node never catches pointers, so empty canvas space lets them through.
        if (!n.onScreen || n.parent < 0) continue;
        const bool catches = n.selectable || (n.graphic && n.graphic->raycastTarget);
        if (!catches || !n.contains(screenPoint)) continue;
        Hit hit;
        hit.node = i;
        for (int j = i; j >= 0; j = nodes_[j].parent) {
            // The nearest control settles it even when it is not interactable: the handler then
            // stays null and the press is blocked, not passed to a control further up.
            if (UiSelectable* s = nodes_[j].selectable) {
                if (s->isInteractable()) hit.handler = s;
                break;
            }
        }
        return hit;
    }
    return {};
}

}  // namespace eng
