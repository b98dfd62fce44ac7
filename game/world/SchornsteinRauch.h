#pragma once
// SchornsteinRauch: chimney smoke that is missing on some roofs: when it is created it draws
// 0 to 7 and removes its own object on 0 or 1 (2 chances in 8).
#include "engine/core/component.h"

namespace kaasu {

class SchornsteinRauch : public eng::Component {
public:
    void awake() override;
};

void registerSchornsteinRauch();

}  // namespace kaasu
