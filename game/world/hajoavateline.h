#pragma once
// hajoavateline: a breakable stand (a market stall, an oil-barrel rack). A trigger the bike rides
// through calls `kaantyy`; 41 physics steps later `kaantyy2` breaks it up once: pieces 1 to 4 fall
// loose (gone in their 351st step), an "oilteline" rack throws two more pieces apart (gone in
// their 551st step), any other stand leaves wood debris and the sound of breaking wood; then the
// stand itself goes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kaasu {

class hajoavateline : public eng::Component {
public:
    int laskee = 0;        // 1 once triggered
    float mytimer = 0.0f;  // steps since the trigger
    int liikkunut = 0;     // 1 once collapsed
    eng::Ref<eng::GameObject> brokenwood;   // template of the wood debris

    void fixedUpdate() override;
    void kaantyy();
    void kaantyy2();
};

void registerhajoavateline();

}  // namespace kaasu
