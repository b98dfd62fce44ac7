/*
 * Four slider operations share one helper and differ only in the curve member they hand to it. The
 * slider and both wheels are looked up again on each change, so no reference is kept between
 * calls.
 */
#include "game/ride/debugslider.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/ui_slider.h"

namespace kaasu {

// The pointer to member picks the one float to replace. The front wheel's live curve is read
// first, so its other values survive and whatever myWfc held before is overwritten; the rear
// wheel's own curve is never read.
void debugslider::setBoth(float eng::FrictionCurve::*value) {
    eng::World& w = world();
    eng::WheelCollider& front = w.find("WheelFrontWheelCollider").component<eng::WheelCollider>();
    myWfc = front.sidewaysFriction();
    myWfc.*value = gameObject().component<eng::UiSlider>().value();
    front.setSidewaysFriction(myWfc);
    w.find("WheelBackWheelCollider").component<eng::WheelCollider>().setSidewaysFriction(myWfc);
}

void debugslider::saadanyt() { setBoth(&eng::FrictionCurve::extremumValue); }
void debugslider::saadanyt2() { setBoth(&eng::FrictionCurve::asymptoteSlip); }
void debugslider::saadanyt3() { setBoth(&eng::FrictionCurve::asymptoteValue); }
void debugslider::saadanyt4() { setBoth(&eng::FrictionCurve::stiffness); }

void registerdebugslider() {
    eng::Registry::instance()
        .component<debugslider>("debugslider")
        .field("myWfc", &debugslider::myWfc)
        .operation("saadanyt", &debugslider::saadanyt)
        .operation("saadanyt2", &debugslider::saadanyt2)
        .operation("saadanyt3", &debugslider::saadanyt3)
        .operation("saadanyt4", &debugslider::saadanyt4);
}

}  // namespace kaasu
