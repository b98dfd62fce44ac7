#pragma once
// One layout pass over every canvas of a world: each active UI object gets a node with its rect
// in screen pixels, in draw order (canvases by sort order, then hierarchy order). Hit tests walk
// the nodes top-down. Nodes hold plain pointers and are valid until the next pass, which is
// fine within a frame because objects are only destroyed at its end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/screen_rect.h"
#include "engine/ui/ui_affine.h"

namespace eng {

class Canvas;
class Component;
class GameObject;
class Transform;
class UiGraphic;
class UiRect;
class UiSelectable;
class World;

struct UiNode {
    GameObject* object = nullptr;
    UiRect* rect = nullptr;              // null: the canvas itself, or an object without a UiRect
    UiGraphic* graphic = nullptr;        // the object's first graphic, if any
    UiSelectable* selectable = nullptr;  // the object's first control, if any
    int parent = -1;                     // node index; -1 for a canvas
    UiAffine toScreen;                   // own space (origin at the pivot, design units) to pixels
    Vec2 localMin{0.0f};                 // the rect in its own space
    Vec2 localMax{0.0f};
    ScreenRect bounds;                   // pixels: the box around the (turned) rect
    ScreenRect box;                      // pixels: the rect before its turn
    Vec2 pivot{0.5f};                    // fractions of `box`; the turn is about it
    float rotation = 0.0f;               // degrees, counter-clockwise
    float pixelsPerUnit = 1.0f;          // vertical scale, for font sizes
    bool onScreen = false;               // overlaps the screen: drawn and hittable

    bool contains(Vec2 screenPoint) const;
};

class UiLayout {
public:
    struct Hit {
        int node = -1;                      // topmost node under the point that catches pointers
        UiSelectable* handler = nullptr;    // the control that takes the event (null: blocked)
    };

    // Lays out every enabled root canvas of the world's active objects for a screen of
    // `screen` pixels.
    void build(World& world, Vec2 screen);
    // An empty pass for a screen of `screen` pixels: no nodes, and every rect and control reads
    // as not laid out (a frame that needs no layout drops the last one's pointers this way).
    void reset(Vec2 screen);

    const std::vector<UiNode>& nodes() const { return nodes_; }
    Vec2 screenSize() const { return screen_; }

    // The node of a rect or a control placed by this pass, or null (inactive, not under a canvas,
    // or laid out by another pass).
    const UiNode* tryNode(const UiRect& rect) const;
    const UiNode* tryNode(const UiSelectable& control) const;

    // Topmost first: the last drawn node that is on screen, catches pointers (a raycast-target
    // graphic or a control) and contains the point; its control is the nearest control on it or
    // above it in the hierarchy, when that control is interactable.
    Hit hitTest(Vec2 screenPoint) const;

private:
    void visit(Transform& t, int parent);
    int addNode(GameObject& object, int parent);
    // Sets the node's graphic, control and rect from its object's components.
    void fillRoles(UiNode& n);
    // Which UI bases a component's class has, worked out once per class: a failed dynamic_cast
    // walks the class's bases comparing their names, and a pass asks it of every component of
    // every UI object in every frame. Kept in a small table by the address of the class's
    // type_info (read from the vtable; a type_index would hash the class's name): a class whose
    // slot another class took is worked out again, so the table is always right.
    static constexpr std::uint8_t graphicRole = 1;
    static constexpr std::uint8_t selectableRole = 2;
    static constexpr std::uint8_t rectRole = 4;
    std::uint8_t rolesOf(const Component& c);

    std::vector<UiNode> nodes_;
    std::vector<Canvas*> canvases_;
    Vec2 screen_{0.0f};
    std::uint64_t pass_ = 0;
    struct RoleSlot {
        const std::type_info* type = nullptr;
        std::uint8_t roles = 0;
    };
    static constexpr std::size_t roleSlots = 128;
    std::array<RoleSlot, roleSlots> roles_{};
};

}  // namespace eng
