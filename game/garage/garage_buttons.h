#pragma once
// The first screen's ride and shop buttons, which a locked bike switches off. They are found
// under "Canvas" (also while hidden) so the lock check reaches every one.
#include <initializer_list>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

eng::GameObject& canvasObject(eng::World& world, const char* name);
void setButtonsInteractable(eng::World& world, std::initializer_list<const char*> names, bool on);
// Coins added to a balance, held at the largest balance a save can keep.
int addCoins(int balance, long long amount);

}  // namespace kaasu
