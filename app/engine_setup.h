#pragma once
// Registers every engine and game component type and adds the systems a running game needs.
namespace eng {
class World;
}

namespace kaasu {

void registerAllTypes();
// The systems that every run has: scene manager and the per-frame preference flush.
void addRunSystems(eng::World& world);

}  // namespace kaasu
