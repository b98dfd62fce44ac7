#pragma once
// challenge: the endless block chain on the scenery object "challenge" (maps 0, 7 and 8). Each
// time the bike enters a block's entry trigger, the next block is copied from one of ten
// templates onto the chain's end marker "uudenpaikka" ("the new place"), the count of blocks
// passed grows and the best count is kept per map. The lava chain alternates the straight block
// `palikka1` with a random one; the city chain draws every block.
#include <string>

#include "engine/core/component.h"

namespace kaasu {

class challenge : public eng::Component {
public:
    // The ten block templates ("palikka" = block); palikka1 is the lava chain's straight block.
    eng::Ref<eng::GameObject> palikka1, palikka2, palikka3, palikka4, palikka5, palikka6, palikka7, palikka8,
        palikka9, palikka10;
    int howmany = 0;                     // blocks passed in this ride
    int record = 0;                      // best count
    int suora = 1;                       // lava chain: 1 = the next block is the straight one ("straight")
    int islava = 0;                      // 1 = lava chain
    int maa = 0;                         // map number
    int istraffic = 0;                   // non-zero: the chain is built without record or text
    eng::Ref<eng::GameObject> textt;     // "timetogold"

    void start() override;
    void teepalikka();   // "make a block": place the next block and count it

    // The record's preference key: map 0 shares it with the wheelie run.
    static const char* recordKey(int map) { return map == 0 ? "challengerecord" : "lavachallengerecord"; }

private:
    eng::GameObject* nextTemplate();
    eng::GameObject* drawTemplate();
    void place(eng::GameObject& templ);
};

void registerchallenge();

}  // namespace kaasu
