#pragma once
// selecttrack: a map tile of the garage's map menu. A tap on an open tile rides its map (maps 10,
// 11 and 12 have riding scenes of their own, every other map rides in scene 1); the tile of the
// challenge levels (112) opens the levels window instead. A locked tile sells one ride for its
// price: the lock is scene content, so every ride from a locked tile costs the price again.
//
// The levels window fill numbers the level buttons under `contentlevels` (children 1 to 74, the
// button of child k starts challenge level 100 + k), opens those up to the saved `maxlevel` and,
// from four open levels on, scrolls the list up one row per open level.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kaasu {

class selecttrack : public eng::Component {
public:
    int maanumero = 0;     // scene: the tile's map number, or 112 for the challenge levels
    int unlocked = 0;      // scene: 1 = open (nothing in the game changes it)
    int prize = 10000;     // price of a ride from a locked tile
    int coinsis = 0;       // the coin balance seen at the last tap
    eng::Ref<eng::GameObject> contentlevels;   // scene: the parent of the level buttons
    int maxlevelis = 0;    // `maxlevel` as read when the tile starts

    void start() override;

    void click();
    // Numbers and opens the level buttons and scrolls the list (the tile of the challenge levels).
    void fillLevels();

    static constexpr int levelsTile = 112;

private:
    void ride(int map);
    // The height of one row of the levels list in the list's own design units: a ninth of the
    // screen height in whole pixels.
    float rowHeight() const;

    bool listHomeKnown_ = false;
    eng::Vec3 listHome_{0.0f};   // where the list stood before the first fill
};

void registerselecttrack();

}  // namespace kaasu
