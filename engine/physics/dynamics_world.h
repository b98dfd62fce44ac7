#pragma once
// Internal to engine/physics: Bullet's dynamics world with two of its per-step passes narrowed to
// the objects that can move. A town holds thousands of static colliders, and Bullet walks every
// collision object twice a step only to pass over them: once for the bounding boxes of the awake
// objects, once for the velocities of the kinematic bodies. Here both walks go over a list of
// the objects that are not asleep-and-static, kept in the world's own order (the broadphase tree
// is updated in that order, so it must not change) and made again after any object comes or goes.
//
// That list is complete because a static object's sleep changes only as it enters the world:
// static colliders are put to sleep for good (PhysicsShape::makeObject), and a kinematic body,
// which Bullet also flags static, is kept awake from the moment it is added
// (PhysicsBody::addRigidToWorld).
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace eng {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
        listDirty_ = true;
    }
    void removeCollisionObject(btCollisionObject* object) override {
        btDiscreteDynamicsWorld::removeCollisionObject(object);
        listDirty_ = true;
    }
    void addRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::addRigidBody(body);
        listDirty_ = true;
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        listDirty_ = true;
    }
    void removeRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::removeRigidBody(body);
        listDirty_ = true;
    }

    void updateAabbs() override {
        if (m_forceUpdateAllAabbs) {
            btDiscreteDynamicsWorld::updateAabbs();
            return;
        }
        for (btCollisionObject* o : mayMove())
            if (o->isActive()) updateSingleAabb(o);
    }

protected:
    void saveKinematicState(btScalar timeStep) override {
        for (btCollisionObject* o : mayMove()) {
            btRigidBody* body = btRigidBody::upcast(o);
            if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }

private:
    const std::vector<btCollisionObject*>& mayMove() {
        if (listDirty_) {
            mayMove_.clear();
            for (int i = 0; i < m_collisionObjects.size(); ++i) {
                btCollisionObject* o = m_collisionObjects[i];
                if (!o->isStaticObject() || o->getActivationState() != ISLAND_SLEEPING) mayMove_.push_back(o);
            }
            listDirty_ = false;
        }
        return mayMove_;
    }

    std::vector<btCollisionObject*> mayMove_;
    bool listDirty_ = true;
};

}  // namespace eng
