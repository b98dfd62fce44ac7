#pragma once
// The variant panel "partsmenu2" of the parts shop: its five buttons (children 0 to 4, variants
// 1 to 5) coloured yellow with the fitted one green, and the unlock ladder that makes the next
// variant choosable once the one before it has been fitted. Also the shop's shared look-ups: the
// bike on show and its preview "mopo33".
#include <string>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

class rendertiedot;

// "{b}parts{s}" and "{b}partspaid{s}{v}".
std::string partKey(int bike, int slot);
std::string partPaidKey(int bike, int slot, int variant);

// The bike on show (`mopo` of `rendercamera` on "renderplace").
int bikeOnShow(eng::World& world);
eng::GameObject& previewBike(eng::World& world);
rendertiedot& previewCard(eng::World& world);

// Children 0 to 4 yellow, child `variant` - 1 green (child 0 for a variant outside 1 to 5).
void colourVariantButtons(eng::World& world, int variant);
// How many of the variant buttons the ladder opens for these paid flags (index v - 1 for variant
// v): 2 with none, 3 after variant 2, 4 after variant 3, all 5 after variant 4 or with variant 5.
int openVariants(int bike, int slot);
// Makes children 1 up to the ladder's reach choosable and leaves the others as they are.
void applyUnlockLadder(eng::World& world, int bike, int slot);
// Children 2 to 4 (variants 3 to 5) not choosable.
void lockUpperVariants(eng::World& world);

}  // namespace kaasu
