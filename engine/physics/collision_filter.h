#pragma once
// Internal to engine/physics: which Bullet objects may touch (layers, same body, static pairs)
// and how touching colliders combine their materials.
#include <btBulletCollisionCommon.h>

namespace eng {

struct BroadphaseFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Installs Bullet's process-wide callbacks: per-collider layer checks inside compound bodies and
// friction and bounce averaged per collider. They pass anything that is not ours through untouched.
void installCollisionCallbacks();

}  // namespace eng
