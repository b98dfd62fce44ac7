#pragma once
// The street grid a town is laid out on: straight streets along x and z between boundary walls,
// cells between the kerbs (blocks, parks, squares), and the pieces every grid town has: the
// ground, the boundary, road markings, parked cars and the barriers at street ends.
#include <vector>

#include "content/generators/town_kit.h"
#include "engine/core/random.h"

namespace kaasu::town {

struct Span {
    float lo = 0.0f;
    float hi = 0.0f;
    float mid() const { return (lo + hi) * 0.5f; }
    float size() const { return hi - lo; }
    bool contains(float v) const { return v > lo && v < hi; }
};

struct Area {
    Span x;
    Span z;
    bool contains(float px, float pz) const { return x.contains(px) && z.contains(pz); }
    Area inset(float minX, float maxX, float minZ, float maxZ) const {
        return {{x.lo + minX, x.hi - maxX}, {z.lo + minZ, z.hi - maxZ}};
    }
};

// Sides of a cell, as bits.
enum Side : int { sideMinX = 1, sideMaxX = 2, sideMinZ = 4, sideMaxZ = 8 };

struct StreetGrid {
    std::vector<float> streetsX;   // x of each street running along z, ascending
    std::vector<float> streetsZ;   // z of each street running along x, ascending
    Span boundsX;                  // inner faces of the boundary walls
    Span boundsZ;
    float roadWidth = 12.0f;       // metres, kerb to kerb
    float pavement = 3.0f;         // metres of pavement along a block
    float kerb = 0.12f;            // metres the pavement stands over the road
    float surfaceY = 0.0f;         // road surface in the town's space
    std::vector<Area> squares;     // open paved squares: streets inside them are not drawn
    // Streets along x that run on through gates in both x walls (no end barriers, no parking:
    // their kerbs belong to the through traffic).
    std::vector<float> gatesZ;

    bool isGate(float z) const;

    int cellsX() const { return static_cast<int>(streetsX.size()) + 1; }
    int cellsZ() const { return static_cast<int>(streetsZ.size()) + 1; }
    // The ground of cell (i, j) between its kerbs (or kerb and wall).
    Area cell(int i, int j) const;
    // The cells (i0..i1, j0..j1) merged with the streets between them.
    Area cells(int i0, int j0, int i1, int j1) const;
    // Sides of a cell that face a street rather than a wall.
    int streetSides(int i, int j) const;
    bool inSquare(float x, float z) const;
    Area whole() const { return {boundsX, boundsZ}; }
};

// A stretch of one street between two junctions (or a junction and a wall).
struct StreetSegment {
    bool alongZ = true;      // the street runs along z (it stands at x = `at`)
    float at = 0.0f;         // the street's centre line
    Span span;               // along the street, kerb of the crossing street to the next
    bool junctionLo = false; // a crossing street (not a wall) at span.lo
    bool junctionHi = false;
};
std::vector<StreetSegment> segments(const StreetGrid& grid);

// The parts of `whole` outside every one of `holes`, as rectangles.
std::vector<Area> uncovered(const Area& whole, const std::vector<Area>& holes);
// The road surface under the whole town, tagged "Street", `margin` metres past the walls; paved
// in the squares.
json groundObject(const StreetGrid& grid, float margin);
// Walls along the bounds, `height` metres tall, open where a gate street passes the x walls.
json boundaryObject(const StreetGrid& grid, float height);
// Centre dashes, edge lines and zebra crossings, one piece per street.
std::vector<json> markingObjects(const StreetGrid& grid);
// A raised pavement over a cell, drawn into `block` with a "Street" child for its collider.
void pavementSlab(Piece& block, const StreetGrid& grid, const Area& cell);
// Lamps along the street sides of a cell, about every `spacing` metres.
void cellLamps(Piece& block, const StreetGrid& grid, const Area& cell, int sides, float spacing);
// Cars parked along the kerbs, tagged "car", one piece per street; `share` of the kerb filled
// (gate streets are kept clear).
std::vector<json> parkedCarObjects(const StreetGrid& grid, float share, eng::Random& rng);
// Concrete barriers (tag "este") across every street where it meets the boundary, but a gate.
json streetEndBarriers(const StreetGrid& grid);

}  // namespace kaasu::town
