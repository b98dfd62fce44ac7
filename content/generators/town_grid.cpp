/*
 * Turns the lines of a street grid into the flat parts of a town, returned as content JSON or
 * drawn into a caller's piece: ground, boundary walls, road paint, pavements, lamps, parked cars
 * and end barriers. Cells are the space the streets leave, while segments() cuts the streets into
 * stretches between junctions. Paint, cars and barriers walk those same stretches, so they agree
 * on where a junction or a square is. The grid is read and never changed, and its street lists
 * must be ascending, because neighbouring entries bound the cells and stretches. Parked cars also
 * draw from the caller's random source, so the order of the draws is part of the result.
 */
#include "content/generators/town_grid.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace kaasu::town {
namespace {

constexpr float markHeight = 0.02f;    // metres: paint on the road, clear of it to the depth buffer
constexpr float dashLength = 3.0f;     // metres
constexpr float dashPitch = 9.0f;      // metres from dash to dash
constexpr float lineWidth = 0.15f;     // metres
constexpr float zebraLength = 3.0f;    // metres along the road
constexpr float zebraStripe = 0.5f;    // metres across
constexpr float zebraGap = 0.6f;       // metres between stripes
// Must stay longer than the 4.3 m car body plus the 0.8 m by which two neighbours can drift
// towards each other, or parked cars would overlap.
constexpr float carSlot = 6.5f;        // metres of kerb a parked car takes
constexpr float junctionClear = 10.0f; // metres from a junction kept free of parked cars

// Used for object names; streets that round to the same whole metre get the same name.
std::string metres(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// A box lying along a street: `length` along it, `width` across it.
void stripe(Mesh& m, const StreetSegment& s, float along, float across, float length, float width, float y,
            std::string_view paint) {
    // The two branches swap x and z, so callers think in along and across whichever way the street
    // runs. The given y is the middle of the paint, not its underside.
    if (s.alongZ) m.box({s.at + across, y, along}, {width, markHeight, length}, paint);
    else m.box({along, y, s.at + across}, {length, markHeight, width}, paint);
}

// Positive `across` is the +x side of a street along z and the +z side of a street along x.
Vec onSegment(const StreetSegment& s, float along, float across, float y) {
    return s.alongZ ? Vec{s.at + across, y, along} : Vec{along, y, s.at + across};
}

}  // namespace

Area StreetGrid::cell(int i, int j) const { return cells(i, j, i, j); }

// There is one more cell than there are streets on each axis, so i runs from 0 to nx and j from 0
// to nz. Streets between the first and last cell are swallowed, because just the outer edges are
// looked up.
Area StreetGrid::cells(int i0, int j0, int i1, int j1) const {
    const float half = roadWidth * 0.5f;
    const int nx = static_cast<int>(streetsX.size());
    const int nz = static_cast<int>(streetsZ.size());
    Area a;
    // An inner edge is the street's centre line plus half the road, while the outermost cells
    // reach the wall itself. With walls at -300 and 300, a first street at -200 and 12 m roads,
    // cell 0 spans x -300 to -206 and cell 1 starts at -194.
    a.x.lo = i0 == 0 ? boundsX.lo : streetsX[i0 - 1] + half;
    a.x.hi = i1 == nx ? boundsX.hi : streetsX[i1] - half;
    a.z.lo = j0 == 0 ? boundsZ.lo : streetsZ[j0 - 1] + half;
    a.z.hi = j1 == nz ? boundsZ.hi : streetsZ[j1] - half;
    return a;
}

// The outermost cells border a wall instead of a street, so they lose that side's bit. Cell (0, 0)
// of a grid with streets both ways gives sideMaxX | sideMaxZ, which is 10.
int StreetGrid::streetSides(int i, int j) const {
    int sides = 0;
    if (i > 0) sides |= sideMinX;
    if (i < static_cast<int>(streetsX.size())) sides |= sideMaxX;
    if (j > 0) sides |= sideMinZ;
    if (j < static_cast<int>(streetsZ.size())) sides |= sideMaxZ;
    return sides;
}

// Compares floats exactly, so a gate must be written with the very value its street has in
// streetsZ.
bool StreetGrid::isGate(float z) const { return std::find(gatesZ.begin(), gatesZ.end(), z) != gatesZ.end(); }

// A point exactly on a square's edge counts as outside, because Span::contains leaves out both
// ends.
bool StreetGrid::inSquare(float x, float z) const {
    return std::any_of(squares.begin(), squares.end(), [&](const Area& a) { return a.contains(x, z); });
}

std::vector<StreetSegment> segments(const StreetGrid& grid) {
    std::vector<StreetSegment> out;
    const float half = grid.roadWidth * 0.5f;
    // Handles one direction of streets. `streets` are the ones being cut and `crossing` the ones
    // that cut them, so both directions share the same rules with the lists exchanged.
    auto run = [&](bool alongZ, const std::vector<float>& streets, const std::vector<float>& crossing, Span bounds) {
        for (const float at : streets) {
            float lo = bounds.lo;
            bool junctionLo = false;
            // Runs one step past the last crossing for the stretch up to the far wall, so n
            // crossings give n + 1 stretches before squares are taken out. Without any crossing
            // the street is one stretch from wall to wall.
            for (std::size_t k = 0; k <= crossing.size(); ++k) {
                const bool last = k == crossing.size();
                StreetSegment s{alongZ, at, {lo, last ? bounds.hi : crossing[k] - half}, junctionLo, !last};
                const float mid = s.span.mid();
                // The middle of a stretch decides for the whole of it. A stretch beside a dropped
                // one keeps its junction flag, so it still gets its zebra crossing and no barrier
                // at the square.
                if (!(alongZ ? grid.inSquare(at, mid) : grid.inSquare(mid, at))) out.push_back(s);
                // The next stretch begins on the far kerb, leaving the junction itself out of
                // both. For a crossing at 100 and a 12 m road, one stretch ends at 94 and the next
                // starts at 106.
                if (!last) lo = crossing[k] + half;
                junctionLo = true;
            }
        }
    };
    run(true, grid.streetsX, grid.streetsZ, grid.boundsZ);
    run(false, grid.streetsZ, grid.streetsX, grid.boundsX);
    return out;
}

std::vector<Area> uncovered(const Area& whole, const std::vector<Area>& holes) {
    // Cut at every hole's x edges; in each slice, the z runs between the holes crossing it.
    std::vector<float> xs{whole.x.lo, whole.x.hi};
    // Edges are clamped so that a hole reaching past `whole` cannot create slices outside it.
    for (const Area& h : holes) {
        xs.push_back(std::clamp(h.x.lo, whole.x.lo, whole.x.hi));
        xs.push_back(std::clamp(h.x.hi, whole.x.lo, whole.x.hi));
    }
    std::sort(xs.begin(), xs.end());
    // Holes that share an edge, or are clamped to the border, leave equal values; dropping them
    // avoids slices of no width.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<Area> out;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        // No hole edge lies inside a slice, so testing its middle tells whether a hole covers its
        // full width.
        const Span slice{xs[k], xs[k + 1]};
        std::vector<Span> cuts;
        for (const Area& h : holes)
            if (h.x.lo <= slice.mid() && slice.mid() <= h.x.hi) cuts.push_back(h.z);
        std::sort(cuts.begin(), cuts.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
        float z = whole.z.lo;
        for (const Span& c : cuts) {
            if (c.lo > z) out.push_back({slice, {z, c.lo}});
            // Taking the larger value copes with overlapping or nested holes: a cut that ends
            // before an earlier one must not pull z back.
            z = std::max(z, c.hi);
        }
        if (z < whole.z.hi) out.push_back({slice, {z, whole.z.hi}});
    }
    // For a 10 by 10 area with a hole at x 2..4, z 3..6 the result is four rectangles: full slices
    // at x 0..2 and 4..10, and in slice 2..4 the parts z 0..3 and 6..10.
    return out;
}

json groundObject(const StreetGrid& grid, float margin) {
    // Negative insets grow the area, so the ground runs on under the walls and past them.
    const Area whole = grid.whole().inset(-margin, -margin, -margin, -margin);
    // The slab is 1 m thick with its middle half a metre down, which puts its top exactly at
    // surfaceY.
    const Vec center{whole.x.mid(), grid.surfaceY - 0.5f, whole.z.mid()};
    const Vec size{whole.x.size(), 1.0f, whole.z.size()};
    Piece ground("ground", center, "Street");
    ground.castShadows = false;
    // The squares' paving is the ground's own top there, not a layer over it: what is laid on a
    // square (its joints, a challenge level's course) then sits on one surface, never two.
    auto slab = [&](const Area& a, std::string_view paint) {
        ground.mesh().box({a.x.mid(), center[1], a.z.mid()}, {a.x.size(), 1.0f, a.z.size()}, paint);
    };
    for (const Area& a : uncovered(whole, grid.squares)) slab(a, "townroad");
    for (const Area& a : grid.squares) slab(a, "townplaza");
    // One collider spans the whole ground although the picture is made of several slabs, so there
    // are no seams for a wheel to catch on.
    ground.solid(center, size);
    return ground.toJson();
}

json boundaryObject(const StreetGrid& grid, float height) {
    constexpr float thickness = 2.0f;
    const float y = grid.surfaceY + height * 0.5f;
    Piece wall("boundary", {grid.boundsX.mid(), grid.surfaceY, grid.boundsZ.mid()});
    auto add = [&](const Vec& center, const Vec& size) {
        wall.mesh().box(center, size, "townboundary");
        // The coping sits on top of the wall and overhangs it by 0.15 m on each side. It has no
        // collider of its own.
        wall.mesh().box({center[0], grid.surfaceY + height + 0.15f, center[2]}, {size[0] + 0.3f, 0.3f, size[2] + 0.3f},
                        "townkerb");
        wall.solid(center, size);
    };
    // The walls along x are longer by a thickness at each end, so the corners are closed.
    const float longX = grid.boundsX.size() + thickness * 2.0f;
    // The x walls, in lengths between the gates (ascending), each gate a road's width.
    std::vector<float> gates = grid.gatesZ;
    // xWalls moves in one direction from gate to gate, so the gates have to be in order whatever
    // order the grid lists them in.
    std::sort(gates.begin(), gates.end());
    float from = grid.boundsZ.lo - thickness;
    auto xWalls = [&](float to) {
        // Nothing is left to build when gates touch or overlap, or when one reaches the corner.
        if (to <= from) return;
        for (const float x : {grid.boundsX.lo - thickness * 0.5f, grid.boundsX.hi + thickness * 0.5f})
            add({x, y, (from + to) * 0.5f}, {thickness, height, to - from});
    };
    for (const float z : gates) {
        xWalls(z - grid.roadWidth * 0.5f);
        // xWalls reads `from` by reference, so it may move on only after the wall before the gate
        // is built. A gate at z 50 with a 12 m road leaves the opening 44 to 56.
        from = z + grid.roadWidth * 0.5f;
    }
    xWalls(grid.boundsZ.hi + thickness);
    add({grid.boundsX.mid(), y, grid.boundsZ.lo - thickness * 0.5f}, {longX, height, thickness});
    add({grid.boundsX.mid(), y, grid.boundsZ.hi + thickness * 0.5f}, {longX, height, thickness});
    return wall.toJson();
}

std::vector<json> markingObjects(const StreetGrid& grid) {
    // One piece per street, in a stable order: streets along z first, then along x.
    std::map<std::pair<int, float>, std::vector<StreetSegment>> streets;
    // A street whose stretches all lie in squares gets no entry here, so every list holds at least
    // one stretch and front() below is valid.
    for (const StreetSegment& s : segments(grid)) streets[{s.alongZ ? 0 : 1, s.at}].push_back(s);
    // Half the paint's height, so its underside rests on the road.
    const float y = grid.surfaceY + markHeight * 0.5f;
    const float edge = grid.roadWidth * 0.5f - 0.4f;
    std::vector<json> out;
    for (const auto& [key, list] : streets) {
        const StreetSegment& first = list.front();
        Piece piece("markings " + std::string(first.alongZ ? "x" : "z") + metres(first.at),
                    first.alongZ ? Vec{first.at, grid.surfaceY, grid.boundsZ.mid()}
                                 : Vec{grid.boundsX.mid(), grid.surfaceY, first.at});
        piece.castShadows = false;
        Mesh& m = piece.mesh();
        for (const StreetSegment& s : list) {
            // The zebra covers 1 to 4 m from the junction, so dashes start at 5 m and keep a
            // metre's gap. At a wall 1 m is enough.
            const float lo = s.span.lo + (s.junctionLo ? zebraLength + 2.0f : 1.0f);
            const float hi = s.span.hi - (s.junctionHi ? zebraLength + 2.0f : 1.0f);
            // `a` is the middle of a dash, and one that would pass `hi` is left out rather than
            // shortened. An 88 m stretch between two junctions leaves 78 m, which takes 9 dashes.
            for (float a = lo + dashLength * 0.5f; a + dashLength * 0.5f <= hi; a += dashPitch)
                stripe(m, s, a, 0.0f, dashLength, lineWidth, y, "townmarkingyellow");
            for (const float side : {-edge, edge})
                stripe(m, s, s.span.mid(), side, s.span.size(), lineWidth, y, "townmarking");
            // Zebra crossings where the street meets a crossing street.
            const int stripes = static_cast<int>((grid.roadWidth - 1.0f) / (zebraStripe + zebraGap));
            // Centres the row on the road. An 8 m road has room for 6 stripes at a 1.1 m pitch,
            // with middles from -2.75 to 2.75.
            const float nearSide = -(stripes - 1) * (zebraStripe + zebraGap) * 0.5f;
            for (const bool atLo : {true, false}) {
                if (atLo ? !s.junctionLo : !s.junctionHi) continue;
                const float a = atLo ? s.span.lo + 1.0f + zebraLength * 0.5f : s.span.hi - 1.0f - zebraLength * 0.5f;
                for (int k = 0; k < stripes; ++k)
                    stripe(m, s, a, nearSide + k * (zebraStripe + zebraGap), zebraLength, zebraStripe, y, "townmarking");
            }
        }
        out.push_back(piece.toJson());
    }
    return out;
}

void pavementSlab(Piece& block, const StreetGrid& grid, const Area& cell) {
    // The slab stands on the road surface and is as thick as the kerb is high, so its top is the
    // pavement level that cellLamps also uses.
    const Vec center{cell.x.mid(), grid.surfaceY + grid.kerb * 0.5f, cell.z.mid()};
    const Vec size{cell.x.size(), grid.kerb, cell.z.size()};
    block.mesh().box(center, size, "townpavement");
    // Kerb stones along the edges, a shade lighter.
    const float y = grid.surfaceY + grid.kerb * 0.5f + 0.005f;
    // The kerb stones lie inside the cell and rise 1 cm above the slab, so their tops never share
    // a plane with the pavement.
    const float k = 0.25f;
    block.mesh().box({cell.x.mid(), y, cell.z.lo + k * 0.5f}, {cell.x.size(), grid.kerb + 0.01f, k}, "townkerb");
    block.mesh().box({cell.x.mid(), y, cell.z.hi - k * 0.5f}, {cell.x.size(), grid.kerb + 0.01f, k}, "townkerb");
    block.mesh().box({cell.x.lo + k * 0.5f, y, cell.z.mid()}, {k, grid.kerb + 0.01f, cell.z.size()}, "townkerb");
    block.mesh().box({cell.x.hi - k * 0.5f, y, cell.z.mid()}, {k, grid.kerb + 0.01f, cell.z.size()}, "townkerb");
    const Vec& o = block.origin();
    // A child's position is relative to its parent, hence the subtraction. The collider is a child
    // of its own so that it can carry the "Street" tag while the block keeps another.
    block.child(surfaceObject("pavement", {center[0] - o[0], center[1] - o[1], center[2] - o[2]}, size, "Street"));
}

void cellLamps(Piece& block, const StreetGrid& grid, const Area& cell, int sides, float spacing) {
    constexpr float fromKerb = 0.7f;
    constexpr float fromCorner = 5.0f;
    const float y = grid.surfaceY + grid.kerb;
    auto row = [&](Span along, float fixed, bool alongZ, float yaw) {
        const float length = along.size() - fromCorner * 2.0f;
        if (length <= 0.0f) return;
        // At least one gap, hence at least two lamps, which also keeps n - 1 from being zero
        // below. An 88 m side has 78 m between its end lamps; at a spacing of 25 that rounds to 3
        // gaps, so 4 lamps stand 26 m apart.
        const int n = std::max(1, static_cast<int>(std::lround(length / spacing))) + 1;
        for (int k = 0; k < n; ++k) {
            const float a = along.lo + fromCorner + length * static_cast<float>(k) / static_cast<float>(n - 1);
            streetLamp(block, alongZ ? Vec{fixed, y, a} : Vec{a, y, fixed}, yaw);
        }
    };
    // Each yaw turns the lamp's arm away from the cell and over the street: 270 points to -x, 90
    // to +x, 180 to -z and 0 to +z.
    if (sides & sideMinX) row(cell.z, cell.x.lo + fromKerb, true, 270.0f);
    if (sides & sideMaxX) row(cell.z, cell.x.hi - fromKerb, true, 90.0f);
    if (sides & sideMinZ) row(cell.x, cell.z.lo + fromKerb, false, 180.0f);
    if (sides & sideMaxZ) row(cell.x, cell.z.hi - fromKerb, false, 0.0f);
}

std::vector<json> parkedCarObjects(const StreetGrid& grid, float share, eng::Random& rng) {
    std::map<std::pair<int, float>, std::vector<StreetSegment>> streets;
    for (const StreetSegment& s : segments(grid)) streets[{s.alongZ ? 0 : 1, s.at}].push_back(s);
    // A car is 1.8 m wide, so 1.15 m from the kerb to its middle leaves a 0.25 m gap.
    const float offset = grid.roadWidth * 0.5f - 1.15f;
    std::vector<json> out;
    for (const auto& [key, list] : streets) {
        const StreetSegment& first = list.front();
        // Leaves before anything is drawn from rng, so a gate street does not use up random
        // numbers.
        if (!first.alongZ && grid.isGate(first.at)) continue;
        Piece piece("cars " + std::string(first.alongZ ? "x" : "z") + metres(first.at),
                    first.alongZ ? Vec{first.at, grid.surfaceY, grid.boundsZ.mid()}
                                 : Vec{grid.boundsX.mid(), grid.surfaceY, first.at},
                    "car");
        // Up to three body colours are picked per street, and its cars share them.
        const std::vector<std::string_view> bodies = somePaints("towncar", 3, rng);
        for (const StreetSegment& s : list) {
            const float lo = s.span.lo + (s.junctionLo ? junctionClear : 4.0f);
            const float hi = s.span.hi - (s.junctionHi ? junctionClear : 8.0f);
            for (const float side : {-1.0f, 1.0f}) {
                // No parking along a square: its edge is open to ride onto.
                const Vec beyond = onSegment(s, s.span.mid(), side * (grid.roadWidth * 0.5f + 1.5f), 0.0f);
                if (grid.inSquare(beyond[0], beyond[2])) continue;
                for (float a = lo + carSlot * 0.5f; a + carSlot * 0.5f <= hi; a += carSlot) {
                    // An empty slot costs one draw and a filled one three, so another share also
                    // changes the places, shifts and colours of the cars that follow.
                    if (rng.value() >= share) continue;
                    // Parked with the traffic: facing +along on the right-hand kerb.
                    const float heading = s.alongZ ? (side > 0 ? 0.0f : 180.0f) : (side > 0 ? 270.0f : 90.0f);
                    const float jitter = rng.range(-0.4f, 0.4f);
                    // Relies on the whole-number range leaving out its upper bound, since size()
                    // is no valid index.
                    const std::string_view body = bodies[static_cast<std::size_t>(rng.range(0, static_cast<int>(bodies.size())))];
                    parkedCar(piece, onSegment(s, a + jitter, side * offset, grid.surfaceY), heading, body);
                }
            }
        }
        // A street without a single car adds no object.
        if (!piece.mesh().empty()) out.push_back(piece.toJson());
    }
    return out;
}

json streetEndBarriers(const StreetGrid& grid) {
    constexpr float length = 3.0f;      // metres per barrier
    constexpr float fromWall = 1.5f;    // metres
    Piece piece("barriers", {grid.boundsX.mid(), grid.surfaceY, grid.boundsZ.mid()}, "este");
    const float y = grid.surfaceY;
    // Rounded up so the row closes the full road: 12 m takes 4 barriers, while 10 m also takes 4
    // and reaches 1 m past each kerb.
    const int count = static_cast<int>(std::ceil(grid.roadWidth / length));
    for (const StreetSegment& s : segments(grid)) {
        for (const bool atLo : {true, false}) {
            // A junction is no street end; just the stretches that meet a wall get a row.
            if (atLo ? s.junctionLo : s.junctionHi) continue;
            if (!s.alongZ && grid.isGate(s.at)) continue;
            const float a = atLo ? s.span.lo + fromWall : s.span.hi - fromWall;
            const float nearSide = -(count - 1) * length * 0.5f;
            for (int k = 0; k < count; ++k) {
                const float c = nearSide + k * length;
                // Parts are given by their top edge, so the middle lies half a height below it.
                // The foot reaches 0.35 m, the upper part stands on it up to 0.85 m, and the
                // stripe is 2 cm wider than the upper part so that it shows on both faces.
                auto barrierPart = [&](float h, float width, float top, std::string_view paint) {
                    const Vec at = onSegment(s, a, c, y + top - h * 0.5f);
                    piece.mesh().box(at, s.alongZ ? Vec{length - 0.1f, h, width} : Vec{width, h, length - 0.1f}, paint);
                };
                barrierPart(0.35f, 0.6f, 0.35f, "townbarrier");
                barrierPart(0.5f, 0.3f, 0.85f, "townbarrier");
                barrierPart(0.14f, 0.32f, 0.75f, "townbarrierstripe");
            }
            const Vec center = onSegment(s, a, 0.0f, y + 0.45f);
            // One box closes the whole row, including the 0.1 m gaps between the drawn barriers.
            piece.solid(center, s.alongZ ? Vec{count * length, 0.9f, 0.6f} : Vec{0.6f, 0.9f, count * length});
        }
    }
    return piece.toJson();
}

}  // namespace kaasu::town
