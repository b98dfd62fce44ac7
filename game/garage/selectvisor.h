#pragma once
// selectvisor: a marker on the helmet panel's visor buttons. The choice itself is made by
// savehelmet; this carries a button operation that does nothing.
#include "engine/core/component.h"

namespace kaasu {

class selectvisor : public eng::Component {
public:
    void selectvisornow() {}
};

void registerselectvisor();

}  // namespace kaasu
