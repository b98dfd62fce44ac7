// The keyboard's table: a fixed number of slots, taken by keys that are down and given back once
// a key has gone up and settled.
#include <gtest/gtest.h>

#include "engine/input/key_table.h"

using namespace eng;

namespace {

SDL_Keycode keyNumber(int i) { return SDLK_a + i; }

TEST(KeyTable, KeysReadUpUntilPressedAndThroughAPressAndRelease) {
    KeyTable keys;
    EXPECT_FALSE(keys.held(SDLK_SPACE));
    keys.set(SDLK_UNKNOWN, true);   // ignored
    EXPECT_FALSE(keys.held(SDLK_UNKNOWN));
    keys.set(SDLK_SPACE, false);    // an up key takes no slot
    keys.set(SDLK_SPACE, true);
    EXPECT_TRUE(keys.latest(SDLK_SPACE));
    EXPECT_FALSE(keys.held(SDLK_SPACE));
    keys.advance();
    EXPECT_TRUE(keys.pressed(SDLK_SPACE));
    EXPECT_TRUE(keys.held(SDLK_SPACE));
    EXPECT_FALSE(keys.held(SDLK_UNKNOWN));
    keys.set(SDLK_SPACE, false);
    keys.advance();
    EXPECT_TRUE(keys.released(SDLK_SPACE));
    keys.releaseAll();
    keys.advance();
    EXPECT_FALSE(keys.held(SDLK_SPACE));
    EXPECT_FALSE(keys.released(SDLK_SPACE));
}

TEST(KeyTable, AFullTableIgnoresANewKeyUntilASlotSettles) {
    KeyTable keys;
    for (int i = 0; i < KeyTable::capacity; ++i) keys.set(keyNumber(i), true);
    keys.set(SDLK_SPACE, true);   // no slot left
    keys.advance();
    for (int i = 0; i < KeyTable::capacity; ++i) EXPECT_TRUE(keys.held(keyNumber(i))) << i;
    EXPECT_FALSE(keys.held(SDLK_SPACE));

    // A key let go frees its slot once its release has been seen; the new key takes that slot and
    // every other key keeps its state.
    keys.set(keyNumber(5), false);
    keys.set(SDLK_SPACE, true);
    keys.advance();
    EXPECT_TRUE(keys.released(keyNumber(5)));
    EXPECT_FALSE(keys.held(SDLK_SPACE));
    keys.advance();
    keys.set(SDLK_SPACE, true);
    keys.advance();
    EXPECT_TRUE(keys.pressed(SDLK_SPACE));
    EXPECT_FALSE(keys.held(keyNumber(5)));
    for (int i = 0; i < KeyTable::capacity; ++i) {
        if (i == 5) continue;
        EXPECT_TRUE(keys.held(keyNumber(i))) << i;
    }
}

}  // namespace
