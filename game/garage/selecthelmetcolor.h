#pragma once
// selecthelmetcolor: a marker on the helmet panel's colour buttons. The choice itself is made by
// savehelmet; this carries a button operation that does nothing.
#include "engine/core/component.h"

namespace kaasu {

class selecthelmetcolor : public eng::Component {
public:
    void selecthelmetnow() {}
};

void registerselecthelmetcolor();

}  // namespace kaasu
