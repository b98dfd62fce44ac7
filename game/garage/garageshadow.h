#pragma once
// garageshadow: the garage's two graphics levels, kept in the preference "shadow2" (1 High, any
// other value Low) apart from the ride's levels. High gives the sun soft shadows at medium
// resolution, its extra light and the floor's reflections; Low turns all three off. The toggle
// button shows its new text at once; the routine "findparts" applies the level 0.2 s after the
// garage starts and after every press. It sits on an object of its own: the showroom answers a
// "findparts" message of its own too.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace kaasu {

class garageshadow : public eng::Component {
public:
    int shadowison = 0;   // 1 High, 0 Low: the value last read or set

    void start() override;
    void change();
    eng::Routine findparts();
};

void registergarageshadow();

}  // namespace kaasu
