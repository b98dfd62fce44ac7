#include "game/bike/gearchange.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/bike/BikeControl.h"

namespace kaasu {

void gearchange::changegear() {
    // The bike is spawned again on every restart, so it is looked up at each press. Between a
    // crash and the respawn there may be none; the press is then ignored.
    eng::GameObject* bike = world().tryFind("mopo");
    if (!bike) return;
    BikeControl* control = bike->tryComponent<BikeControl>();
    if (!control) return;
    if (isup != 0)
        control->ShiftUp();
    else
        control->ShiftDown();
}

void registergearchange() {
    eng::Registry::instance()
        .component<gearchange>("gearchange")
        .field("isup", &gearchange::isup)
        .operation("changegear", &gearchange::changegear);
}

}  // namespace kaasu
