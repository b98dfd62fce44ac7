#pragma once
// openchallengee: a challenge-level button of the garage's level list. The list writes the
// level's index and whether it is open; a press on an open level rides challenge level
// 100 + index in the riding scene, loaded through the level loader.
#include "engine/core/component.h"

namespace kaasu {

class openchallengee : public eng::Component {
public:
    int levelnumber = 0;   // the level's index, written by the level list
    int isopen = 0;        // 1 when the level is open, written by the level list

    void clickmee();
    void checkmee();   // bound to the button by content; does nothing
};

void registeropenchallengee();

}  // namespace kaasu
