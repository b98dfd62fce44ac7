#pragma once
// rate: the prompt to rate the game. At start it shows itself only to a player with more than
// 50000 m of wheelies in total who has not seen it yet, and marks it seen at once, so it comes at
// most once per installation whatever the player answers; otherwise it removes itself.
#include <string>

#include "engine/core/component.h"

namespace kaasu {

class rate : public eng::Component {
public:
    int israted = 0;         // the preference "israted" read at start
    std::string myaddress;   // the game's own store page, set at start

    void start() override;
    void openmylink();
    void killme();
};

void registerrate();

}  // namespace kaasu
