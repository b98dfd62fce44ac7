#pragma once
// debugslider: a developer's grip slider on a slider object. Each operation, called by the
// slider's value change, takes the front wheel's sideways friction curve, sets one of its values
// to the slider's value and gives the curve to both wheels, so the rear wheel rides on the front
// wheel's curve from then on.
#include "engine/core/component.h"
#include "engine/physics/friction_curve.h"

namespace kaasu {

class debugslider : public eng::Component {
public:
    eng::FrictionCurve myWfc;   // the curve last given to both wheels

    void saadanyt();    // extremum value
    void saadanyt2();   // asymptote slip
    void saadanyt3();   // asymptote value
    void saadanyt4();   // stiffness

private:
    void setBoth(float eng::FrictionCurve::*value);
};

void registerdebugslider();

}  // namespace kaasu
