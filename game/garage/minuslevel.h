#pragma once
// minuslevel: the minus button of an upgrade row; a tap steps its parent row's upgrade down.
#include "engine/core/component.h"

namespace kaasu {

class minuslevel : public eng::Component {
public:
    void click();
};

void registerminuslevel();

}  // namespace kaasu
