/*
 * Decides which collision objects may meet and what friction and bounce their contacts get. The
 * broadphase filter judges whole objects first: same body, static and kinematic pairs, then
 * layers. For compound bodies that layer test is coarse, so childPairAllowed repeats it for each
 * pair of child colliders. Contacts that form then pass through combineMaterials. The last two are
 * global Bullet hooks and work only after installCollisionCallbacks has run.
 */
#include "engine/physics/collision_filter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

struct LayerSet {
    std::uint32_t bits = 0;  // layers present
    std::uint32_t mask = 0;  // layers they collide with
};

LayerSet layersOf(const btCollisionObject* object) {
    if (object->getUserIndex() == bullet::kShapeObject) {
        const auto* shape = static_cast<const PhysicsShape*>(object->getUserPointer());
        // An invalid layer yields empty sets, so the layer test fails for the object, and the
        // shift below is never reached with such a value.
        if (!LayerMatrix::valid(shape->layer())) return {};
        return {1u << shape->layer(), shape->body().world().layers().mask(shape->layer())};
    }
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    return {BodyAccess::layerBits(*body), BodyAccess::collideMask(*body)};
}

// Guards the user pointer casts: an object with another user index may keep anything there.
bool ours(const btCollisionObject* object) {
    return object->getUserIndex() == bullet::kRigidObject || object->getUserIndex() == bullet::kShapeObject;
}

bool childPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* sa = static_cast<const PhysicsShape*>(a->getUserPointer());
    const auto* sb = static_cast<const PhysicsShape*>(b->getUserPointer());
    if (!sa || !sb) return true;
    return sa->body().world().layers().collides(sa->layer(), sb->layer());
}

// The shape's own pointer comes first because it identifies the child inside a compound. A
// standalone object falls back to its object pointer; a rigid body has no such fallback, and null
// leaves Bullet's material values in place.
const PhysicsShape* wrappedShape(const btCollisionObjectWrapper* wrap) {
    if (const void* user = wrap->getCollisionShape()->getUserPointer()) return static_cast<const PhysicsShape*>(user);
    const btCollisionObject* object = wrap->getCollisionObject();
    if (object->getUserIndex() == bullet::kShapeObject) return static_cast<const PhysicsShape*>(object->getUserPointer());
    return nullptr;
}

// Bullet calls this only when one of the two objects carries CF_CUSTOM_MATERIAL_CALLBACK. The
// averages replace Bullet's default products: frictions 0.6 and 0.2 give 0.4, not 0.12.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                      const btCollisionObjectWrapper* wrap1, int part1, int index1) {
    const PhysicsShape* a = wrappedShape(wrap0);
    const PhysicsShape* b = wrappedShape(wrap1);
    if (a && b) {
        point.m_combinedFriction = 0.5f * (a->friction() + b->friction());
        point.m_combinedRestitution = 0.5f * (a->bounce() + b->bounce());
    }
    // Convex-against-mesh manifolds always have the mesh second.
    if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1);
    return true;
}

}  // namespace

bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (!ours(o0) || !ours(o1)) {
        return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
               (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    }
    const PhysicsBody* b0 = bullet::bodyOf(o0);
    const PhysicsBody* b1 = bullet::bodyOf(o1);
    // A body can own several collision objects, and they must not push each other.
    if (b0 == b1) return false;
    const bool static0 = b0->type() == BodyType::Static;
    const bool static1 = b1->type() == BodyType::Static;
    if (static0 && static1) return false;
    if ((static0 && b1->isKinematic() && !b1->reportsStaticContacts()) ||
        (static1 && b0->isKinematic() && !b0->reportsStaticContacts()))
        return false;
    const LayerSet l0 = layersOf(o0);
    const LayerSet l1 = layersOf(o1);
    // Passes if any layer on one side is accepted by the other. Mask 1010 against bits 0110 leaves
    // 0010, so the pair goes on, even though a child on the layer of bit 0100 may still be refused
    // later.
    return (l0.mask & l1.bits) != 0;
}

// These are plain assignments to process-wide pointers, so repeating the call changes nothing, but
// it does replace hooks set by others.
void installCollisionCallbacks() {
    gCompoundChildShapePairCallback = childPairAllowed;
    gCompoundCompoundChildShapePairCallback = childPairAllowed;
    gContactAddedCallback = combineMaterials;
}

}  // namespace eng
