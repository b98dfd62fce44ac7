#pragma once
// randomautot: a group of 3 parked cars along a town street, one of which shows at graphics levels 1 and 3
// (none at the others). `checknow` draws again, by the level of that moment.
#include "engine/core/component.h"

namespace kaasu {

class randomautot : public eng::Component {
public:
    static constexpr int children = 3;
    int random = 0;   // the child drawn last

    void start() override;
    void checknow();
};

void registerrandomautot();

}  // namespace kaasu
