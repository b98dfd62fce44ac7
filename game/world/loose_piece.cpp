/*
 * Turns a child of a prop into a free physics body with a removal timer and enters it in the props
 * log.
 */
#include "game/world/loose_piece.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "game/ride/coinprefab.h"
#include "game/world/props_log.h"

namespace kaasu {

void breakLoose(eng::GameObject& piece, eng::Vec3 relativeForce, float timerStart) {
    piece.transform().setParent(nullptr, true);
    eng::RigidBody* body = piece.tryComponent<eng::RigidBody>();
    // A body the piece already has is reused; a new one is added only without it.
    if (!body) body = &piece.addComponent<eng::RigidBody>();
    if (relativeForce != eng::Vec3(0.0f)) body->addRelativeForce(relativeForce);
    piece.addComponent<coinprefab>().mytime = timerStart;
    piece.world().system<PropsLog>().pieceLoose(piece);
}

}  // namespace kaasu
