// Tile removal on the endless road: watching starts a second after the tile does, and a tile goes
// with its decorations only once the bike is more than its limit away; cars are not its children.
#include <gtest/gtest.h>

#include "game/modes/roadDestruction.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::Vec3;

namespace {

class RoadDestruction : public kaasu::testing::GameWorldTest {};

TEST_F(RoadDestruction, TileGoesWithItsDecorationsOnlyPastItsLimit) {
    eng::GameObject& bike = world.createObject("mopo");
    const struct {
        float distance;
        bool stays;
    } rows[] = {{300.0f, true}, {300.01f, false}, {10.0f, true}};
    std::vector<eng::Ref<eng::GameObject>> tiles, hills, cars;
    for (const auto& row : rows) {
        eng::GameObject& t = world.createObject("road_straight(Clone)");
        t.transform().setPosition(Vec3(0.0f, -0.5f, row.distance));
        t.addComponent<roadDestruction>();
        hills.emplace_back(&world.createObject("roadhill1(Clone)", &t.transform()));
        cars.emplace_back(&world.createObject("car(Clone)"));
        cars.back()->transform().setPosition(t.transform().position());
        tiles.emplace_back(&t);
    }
    // During the first second nothing goes, however far the bike is.
    bike.transform().setPosition(Vec3(0.0f, -0.5f, -5000.0f));
    frames(55);
    for (const auto& t : tiles) EXPECT_TRUE(t.get());
    bike.transform().setPosition(Vec3(0.0f, -0.5f, 0.0f));
    frames(10);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].distance);
        EXPECT_EQ(tiles[i].get() != nullptr, rows[i].stays);
        if (const eng::GameObject* t = tiles[i].get()) {
            EXPECT_EQ(t->component<roadDestruction>().ready, 1);
        }
        EXPECT_EQ(hills[i].get() != nullptr, rows[i].stays);
        EXPECT_TRUE(cars[i].get());
    }
}

TEST_F(RoadDestruction, WithoutTheBikeATileStays) {
    eng::GameObject& t = world.createObject("road_straight(Clone)");
    t.transform().setPosition(Vec3(0.0f, 0.0f, 5000.0f));
    t.addComponent<roadDestruction>();
    frames(120);
    eng::Ref<eng::GameObject> ref(&t);
    frames(1);
    EXPECT_TRUE(ref.get());
}

}  // namespace
