#pragma once
// How the part sockets of a bike model show their variants: one child of five per socket, the
// carbon finish of the rim, chassis and body slots, and the four rear sockets kept on the rear
// wheel. The parts shop's preview and the saved set-up both go through these, so a variant looks
// the same whichever way it came on.
#include <string_view>

#include "engine/render/render_library.h"

namespace eng {
class GameObject;
}

namespace kaasu {

class sliderpaintchange;

// The object of that name in the model (depth first), or MissingContent.
eng::GameObject& modelPart(eng::GameObject& model, std::string_view name);
// Shows child v - 1 of the socket's five and hides the others; a v outside 1 to 5 shows child 0
// (the stock part) rather than reaching past the five.
void showPartVariant(eng::GameObject& socket, int variant);
// Gives every mesh in the object and below it the material on each of its slots (`slots` more
// than it has adds them).
void paintPart(eng::GameObject& object, const eng::MaterialDesc& material, int slots = 0);

// Whether a finish is a preview in the shop (variants 1 to 4 put the plain paint back) or the
// saved set-up being shown (only variant 5 paints, and bike 20's second rim parts take it too).
enum class FinishUse { Preview, Saved };
// The carbon finish of slots 1, 2, 11 and 17 for the shown variant; other slots change nothing.
// `bike` is the bike on show, `savedBike` the preference "mopo". A missing object throws
// MissingContent where it is wanted, so the objects before it keep their new finish.
void applyPartFinish(eng::GameObject& model, const sliderpaintchange& paints, int slot, int variant, int bike,
                     int savedBike, FinishUse use);
// Moves "parts2", "parts4", "parts15" and "parts14" along the model's length so they sit where
// "takarenkaanpaikka" (the rear wheel's place) is; height and side stay.
void alignToRearWheel(eng::GameObject& model);
void alignPartToRearWheel(eng::GameObject& model, std::string_view name);

}  // namespace kaasu
