/*
 * Scales a turn once at start and then repeats it in each physics step.
 */
#include "game/world/MenAndWomenAutoRotate.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kaasu {

// Overwrites the field: 60 at a frame time of 0.02 s becomes 1.2 degrees a step.
void MenAndWomenAutoRotate::start() { rotation *= world().time().deltaTime; }

void MenAndWomenAutoRotate::fixedUpdate() { transform().rotate(rotation); }

void registerMenAndWomenAutoRotate() {
    eng::Registry::instance()
        .component<MenAndWomenAutoRotate>("MenAndWomenAutoRotate")
        .field("rotation", &MenAndWomenAutoRotate::rotation);
}

}  // namespace kaasu
