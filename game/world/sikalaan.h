#pragma once
// sikalaan: the farmyard's pig herd. A scene event (the wood track's trigger) calls `hitnow`; the
// first call places the herd `pigsss` at "pigplace" (turned as "Canvas" is) and names it "pigs";
// later calls do nothing.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kaasu {

class sikalaan : public eng::Component {
public:
    int hitted = 0;
    eng::Ref<eng::GameObject> pigsss;

    void hitnow();
};

void registersikalaan();

}  // namespace kaasu
