#pragma once
// Gives every bone shape of a procedural rig a visible mesh, so the person or animal is drawn.
namespace eng {
class GameObject;
}

namespace kaasu {

void dressBones(eng::GameObject& rigRoot);

}  // namespace kaasu
