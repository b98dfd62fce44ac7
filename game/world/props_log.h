#pragma once
// The scenery props' part of the run report's "world" section: how many breakable stands have
// collapsed and which pieces that broke off them (or dropped from a crane) still lie about. One
// per world, as a world system; the piece list is reserved up front.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world_system.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

class PropsLog : public eng::WorldSystem {
public:
    explicit PropsLog(eng::World&) { pieces_.reserve(64); }

    void standCollapsed() { ++standsCollapsed_; }
    void pieceLoose(eng::GameObject& piece);

    int standsCollapsed() const { return standsCollapsed_; }
    int piecesAlive() const;

private:
    int standsCollapsed_ = 0;
    std::vector<eng::Ref<eng::GameObject>> pieces_;
};

// Adds "props" to the report's "world" section: {"random_shown": {component: [children shown,
// components]}, "stands_collapsed", "pieces_alive"}.
void registerPropsReport();

}  // namespace kaasu
