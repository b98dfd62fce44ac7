#pragma once
// showmopot: shows one of the first two children of its object, chosen at random when it starts
// (the other keeps the state the scene gave it).
#include "engine/core/component.h"

namespace kaasu {

class showmopot : public eng::Component {
public:
    void start() override;
};

void registershowmopot();

}  // namespace kaasu
