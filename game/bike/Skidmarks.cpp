#include "game/bike/Skidmarks.h"

#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "game/bike/WheelSkidmarks.h"

namespace kaasu {

void Skidmarks::testtt() {
    // Objects made while adding are not wheel colliders, so the index walk stays valid.
    const auto& objects = world().objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        eng::GameObject* o = objects[i].get();
        if (o && o->tryComponent<eng::WheelCollider>() && !o->tryComponent<WheelSkidmarks>())
            o->addComponent<WheelSkidmarks>();
    }
}

void registerSkidmarks() {
    eng::Registry::instance().component<Skidmarks>("Skidmarks").operation("testtt", &Skidmarks::testtt);
}

}  // namespace kaasu
