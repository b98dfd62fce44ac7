#pragma once
// Course pieces built from the kit's shapes: jumps, quarter pipes, crate stacks, barriers,
// containers and trees. Each takes the place it starts at (on the ground, facing the way a rider
// takes it) and returns, where it matters, the length it runs along that heading.
#include "content/generators/course_kit.h"
#include "engine/core/random.h"

namespace kaasu::course {

// The usual groups of a set, one object each.
struct Groups {
    int ramps = -1;       // "ramp": kickers, landings, decks, quarter pipes
    int obstacles = -1;   // "este": barriers, barrels, containers, tree trunks
    int walls = -1;       // untagged solid: tyre walls, buildings, posts that only stop a rider
    int decor = -1;       // no collider: paint, flags, crowns
    int lava = -1;        // "lava"
};
Groups standardGroups(CourseBuilder& b);

// A wedge rising `height` at `angle` degrees; returns its length.
float kicker(CourseBuilder& b, int group, const Place& p, float width, float height, float angle,
             const Paint& paint = paint::plywood);
// A yellow band across a wedge's slope just under its lip (a wedge of that size at p).
void lipStripe(CourseBuilder& b, int group, const Place& p, float width, float height, float length);
// Kicker, open gap, landing deck at the lip's height and a ramp down; returns the whole length.
struct JumpSize {
    float width = 5.0f;
    float height = 1.5f;      // metres at the lip and on the landing deck
    float angle = 18.0f;      // degrees of the kicker
    float gap = 6.0f;         // metres flown between lip and deck
    float deck = 8.0f;        // metres of landing deck
    float down = 8.0f;        // metres of the ramp back down
    Paint paint = paint::plywood;
    Paint deckPaint = paint::timber;
};
float gapJump(CourseBuilder& b, int group, const Place& p, const JumpSize& j);
// Up, a flat table, down; returns the whole length.
float tabletop(CourseBuilder& b, int group, const Place& p, float width, float height, float up, float table,
               float down, const Paint& paint = paint::plywood);
// A rounded bump (two wedges back to back); returns its length.
float roller(CourseBuilder& b, int group, const Place& p, float width, float height, float up, float down,
             const Paint& paint = paint::plywood);
// A curved wall rising from `p` along its heading to `maxAngle` degrees, with a deck behind.
void quarterPipe(CourseBuilder& b, int group, const Place& p, float width, float radius, float maxAngle, float deck,
                 const Paint& paint = paint::plywood);

// Crates across the heading: a pyramid of `rows` (bottom row `rows` crates), or a wall.
void cratePyramid(CourseBuilder& b, const Place& p, int rows, float size = 1.0f);
void crateWall(CourseBuilder& b, const Place& p, int across, int high, float size = 1.0f);

// A concrete road barrier running `length` along the heading, its centre line on p.
void jerseyBarrier(CourseBuilder& b, int group, const Place& p, float length);
void barrel(CourseBuilder& b, int group, Vec3 base);
void tyreStack(CourseBuilder& b, int group, Vec3 base, int tyres = 4);
// A shipping container, `length` along the heading, its near end centred on p.
void container(CourseBuilder& b, int group, int decorGroup, const Place& p, float length, const Paint& paint);
// A fir (kind 0) or a broadleaf (kind 1) of about `scale` times the usual height; the trunk goes
// to `trunkGroup` (solid), the crown to `crownGroup`.
void tree(CourseBuilder& b, int trunkGroup, int crownGroup, Vec3 base, int kind, float scale);
// A lava pool: a glowing slab of `size` centred on `centre`, and a "lava" trigger over its surface that ends a ride which rolls into it without a wheelie.
void lavaPool(CourseBuilder& b, int group, Vec3 centre, Vec3 size, float yaw = 0.0f);
// A flag pole with a pennant, for course edges.
void flag(CourseBuilder& b, int group, Vec3 base, const Paint& paint);

// Trees on a ring around a rectangle (x0..x1, z0..z1) of the ride frame, `depth` metres deep.
void forestRing(CourseBuilder& b, int trunkGroup, int crownGroup, eng::Random& random, float x0, float x1, float z0,
                float z1, float depth, int count);

}  // namespace kaasu::course
