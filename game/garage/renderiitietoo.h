#pragma once
// renderiitietoo: a marker on a garage object; it does nothing itself.
#include "engine/core/component.h"

namespace kaasu {

class renderiitietoo : public eng::Component {
public:
    void checkmenow() {}
};

void registerrenderiitietoo();

}  // namespace kaasu
