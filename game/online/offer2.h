#pragma once
// offer2: the cross-promotion panel. Its button opens the store page of the maker's other game and
// leaves the panel in place; its close button removes the panel.
#include "engine/core/component.h"

namespace kaasu {

class offer2 : public eng::Component {
public:
    void buyy();
    void deletee();
};

void registeroffer2();

}  // namespace kaasu
