/*
 * Small helpers without state of their own: they turn wheels, look up the bike by name, measure
 * the distance to it and copy templates into the world. A car keeps the reference that findBike
 * returns and can pass it to distanceToBike. A false result there tells the caller that the
 * reference is spent and a new search is due.
 */
#include "game/world/car_parts.h"

#include "engine/core/angles.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace kaasu {

void spinWheels(eng::Transform& body, eng::Vec3 axis, float degrees) {
    // The same turn for every wheel, about its own axes (as Transform::rotate in Self space).
    const eng::Quat turn = eng::eulerToQuat(axis * degrees);
    for (int i = 1; i <= 4; ++i)
        if (eng::Transform* wheel = body.tryChild(i)) wheel->setLocalRotation(wheel->localRotation() * turn);
}

eng::Ref<eng::GameObject> findBike(eng::World& world) {
    eng::GameObject* bike = world.tryFind("mopo");
    return bike ? eng::Ref<eng::GameObject>(*bike) : eng::Ref<eng::GameObject>();
}

bool distanceToBike(const eng::Ref<eng::GameObject>& bike, eng::Vec3 from, float& out) {
    eng::GameObject* b = bike.get();
    // A bike already marked for destruction counts as gone, even while its reference still
    // resolves.
    if (!b || b->destroyPending()) return false;
    out = glm::distance(b->transform().position(), from);
    return true;
}

eng::GameObject& placeCopy(eng::World& world, const eng::GameObject& source, eng::Vec3 at, const char* name) {
    eng::Vec3 position(0.0f);
    eng::Quat rotation = eng::identityRotation();
    if (eng::GameObject* canvas = world.tryFind("Canvas")) {
        position = canvas->transform().position();
        rotation = canvas->transform().rotation();
    }
    eng::GameObject& copy = world.instantiate(source, position, rotation);
    // Only the position is replaced: the copy keeps the rotation of "Canvas", or the identity
    // without one.
    copy.transform().setPosition(at);
    copy.setName(name);
    return copy;
}

}  // namespace kaasu
