/*
 * Cuts a block's plot into lots and raises buildings on them, writing looks into the block's mesh
 * and box colliders into the block itself. A plot is split first; each resulting lot then goes to
 * one of the two building functions, together with a style drawn for the block. Both stack boxes
 * over the lot's footprint, with thin bands grown slightly outwards to show as windows, shop
 * fronts and trims. All randomness comes from the generator passed in, so adding, removing or
 * reordering a draw changes the choices made after it.
 */
#include "content/generators/town_buildings.h"

#include <algorithm>
#include <cmath>

namespace kaasu::town {
namespace {

constexpr float groundFloor = 4.5f;   // metres: city shop floors are tall
constexpr float cityFloor = 3.5f;     // metres per storey above them
constexpr float houseFloor = 3.0f;    // metres per storey of an old-town house
constexpr float plinth = 0.6f;        // metres of stone base under a house
constexpr float minLot = 6.0f;        // metres: narrower lots stay empty

// Cut positions across a span: `n` pieces of about equal size, the inner cuts jittered.
std::vector<float> cuts(Span s, float lotSize, eng::Random& rng) {
    // A 60 m span with 24 m lots gives 2.5, rounded to 3 pieces of 20 m. The lower limit of 1
    // keeps a short span whole and the division below valid.
    const int n = std::max(1, static_cast<int>(std::lround(s.size() / lotSize)));
    std::vector<float> c{s.lo};
    const float step = s.size() / static_cast<float>(n);
    // Each inner cut moves by at most 15% of a step, so two neighbours close in by 30% at most and
    // the cuts stay in ascending order.
    for (int k = 1; k < n; ++k) c.push_back(s.lo + step * static_cast<float>(k) + rng.range(-0.15f, 0.15f) * step);
    c.push_back(s.hi);
    return c;
}

// The awning over a shop front on one face of a footprint.
void awning(Mesh& m, const Area& a, int side, float y, std::string_view paint) {
    constexpr float depth = 1.3f;
    constexpr float thick = 0.12f;
    // The centre lies half a depth outside the wall, so the inner edge touches it. One metre is
    // left free at each end of the face, which needs a face longer than 2 m; the minimum lot size
    // ensures that.
    if (side == sideMinX) m.box({a.x.lo - depth * 0.5f, y, a.z.mid()}, {depth, thick, a.z.size() - 2.0f}, paint);
    if (side == sideMaxX) m.box({a.x.hi + depth * 0.5f, y, a.z.mid()}, {depth, thick, a.z.size() - 2.0f}, paint);
    if (side == sideMinZ) m.box({a.x.mid(), y, a.z.lo - depth * 0.5f}, {a.x.size() - 2.0f, thick, depth}, paint);
    if (side == sideMaxZ) m.box({a.x.mid(), y, a.z.hi + depth * 0.5f}, {a.x.size() - 2.0f, thick, depth}, paint);
}

// A box over a footprint from y0 to y1, grown by `grow` metres on every side.
void slab(Mesh& m, const Area& a, float y0, float y1, float grow, std::string_view paint) {
    m.box({a.x.mid(), (y0 + y1) * 0.5f, a.z.mid()}, {a.x.size() + grow * 2.0f, y1 - y0, a.z.size() + grow * 2.0f}, paint);
}

void solidMass(Piece& block, const Area& a, float y0, float y1) {
    block.solidBetween({a.x.lo, y0, a.z.lo}, {a.x.hi, y1, a.z.hi});
}

}  // namespace

std::string_view pick(const std::vector<std::string_view>& names, eng::Random& rng) {
    // The list must not be empty, since there would be no valid index to return.
    return names[static_cast<std::size_t>(rng.range(0, static_cast<int>(names.size())))];
}

std::string_view pick(std::string_view family, eng::Random& rng) { return pick(paintFamily(family), rng); }

BlockStyle blockStyle(std::string_view wallFamily, int walls, std::string_view roofFamily, eng::Random& rng) {
    BlockStyle style;
    // These short lists are drawn once for the style; the building functions then pick from them.
    style.walls = somePaints(wallFamily, walls, rng);
    style.roofs = somePaints(roofFamily, 2, rng);
    style.awnings = somePaints("townawning", 1, rng);
    style.leaves = pick("townleaves", rng);
    return style;
}

std::vector<Lot> splitPlot(const Area& plot, int streetSides, const PlotSplit& split, eng::Random& rng) {
    const std::vector<float> cx = cuts(plot.x, split.lotSize, rng);
    const std::vector<float> cz = cuts(plot.z, split.lotSize, rng);
    // Whether each inner cut line is an alley through the whole plot.
    auto alleys = [&](std::size_t count) {
        std::vector<float> gap(count, 0.0f);
        // The first and last entries stay zero, so outer lots reach the plot's edge. An alley
        // takes half its width from the lots on either side: 2 m each for a 4 m alley.
        for (std::size_t k = 1; k + 1 < count; ++k) gap[k] = rng.value() < split.alleyChance ? split.alley * 0.5f : 0.0f;
        return gap;
    };
    const std::vector<float> gx = alleys(cx.size());
    const std::vector<float> gz = alleys(cz.size());
    std::vector<Lot> lots;
    for (std::size_t a = 0; a + 1 < cx.size(); ++a) {
        for (std::size_t b = 0; b + 1 < cz.size(); ++b) {
            Lot lot;
            lot.area = {{cx[a] + gx[a], cx[a + 1] - gx[a + 1]}, {cz[b] + gz[b], cz[b + 1] - gz[b + 1]}};
            const bool minX = a == 0;
            const bool maxX = a + 2 == cx.size();
            const bool minZ = b == 0;
            const bool maxZ = b + 2 == cz.size();
            // A lot on a plot edge gets that side's bit only if the edge faces a street. A plot
            // with a single lot touches all four edges.
            lot.sides = streetSides & ((minX ? sideMinX : 0) | (maxX ? sideMaxX : 0) | (minZ ? sideMinZ : 0) |
                                       (maxZ ? sideMaxZ : 0));
            lot.inner = !minX && !maxX && !minZ && !maxZ;
            // Checked after the alleys are taken off: a 9 m piece between two 4 m alleys shrinks
            // to 5 m and is dropped, so the result can hold fewer lots than the grid has cells.
            if (lot.area.x.size() >= minLot && lot.area.z.size() >= minLot) lots.push_back(lot);
        }
    }
    return lots;
}

void cityBuilding(Piece& block, const Lot& lot, float baseY, int floors, const BlockStyle& style, eng::Random& rng) {
    Mesh& m = block.mesh();
    const Area& a = lot.area;
    // The shop floor is not counted in `floors`: 10 gives 4.5 + 35 = 39.5 m. Glass towers
    // therefore start at 10 floors and set-back ones at 8.
    const float height = groundFloor + cityFloor * static_cast<float>(floors);
    const std::string_view wall = pick(style.walls, rng);
    const std::string_view roofPaint = pick(style.roofs, rng);
    // Tall buildings are sometimes glass towers: glass walls with slab bands at the floors.
    const bool glassy = height > 36.0f && rng.value() < 0.5f;
    const std::string_view body = glassy ? "townglass2" : wall;
    const std::string_view band = glassy ? wall : "townglass";
    const float bandHeight = glassy ? 0.55f : 1.7f;

    struct Mass {
        Area area;
        float y0;
        float y1;
    };
    std::vector<Mass> masses;
    const float top = baseY + height;
    if (height > 30.0f && a.x.size() > 18.0f && a.z.size() > 18.0f && rng.value() < 0.6f) {
        // Set back: a podium and a slimmer tower.
        const float podiumFloors = std::floor((height * rng.range(0.3f, 0.55f) - groundFloor) / cityFloor);
        const float podium = baseY + groundFloor + std::max(podiumFloors, 1.0f) * cityFloor;
        // Taking 15 to 25% off each side leaves the tower 50 to 70% of the footprint's width.
        const float ix = a.x.size() * rng.range(0.15f, 0.25f);
        const float iz = a.z.size() * rng.range(0.15f, 0.25f);
        masses.push_back({a, baseY, podium});
        masses.push_back({a.inset(ix, ix, iz, iz), podium, top});
    } else {
        masses.push_back({a, baseY, top});
    }

    for (std::size_t k = 0; k < masses.size(); ++k) {
        const Mass& s = masses[k];
        slab(m, s.area, s.y0, s.y1, 0.0f, body);
        // Only the lowest mass contains the shop floor; a tower has bands from its very base.
        const float firstFloor = k == 0 ? s.y0 + groundFloor : s.y0;
        // The 0.01 absorbs rounding from the repeated addition, which could otherwise cost the top
        // storey its band.
        for (float y = firstFloor; y + cityFloor <= s.y1 + 0.01f; y += cityFloor) {
            // On glass towers the band rests on the floor line; elsewhere the window ribbon runs
            // from 1.05 to 2.75 m above the floor.
            const float c = glassy ? y + bandHeight * 0.5f : y + 1.9f;
            slab(m, s.area, c - bandHeight * 0.5f, c + bandHeight * 0.5f, 0.06f, band);
        }
        slab(m, s.area, s.y1, s.y1 + 0.6f, 0.15f, roofPaint);
        // The collider includes the roof slab's 0.6 m, so its top matches the visible roof.
        solidMass(block, s.area, s.y0, s.y1 + 0.6f);
    }

    // The shop floor at the street, with awnings on some street faces.
    slab(m, a, baseY + 0.4f, baseY + 3.3f, 0.08f, "townshop");
    for (const int side : {sideMinX, sideMaxX, sideMinZ, sideMaxZ})
        if ((lot.sides & side) && rng.value() < 0.45f) awning(m, a, side, baseY + 3.6f, pick(style.awnings, rng));

    // Plant on the roof of the top mass.
    const Mass& roof = masses.back();
    const float roofY = roof.y1 + 0.6f;
    if (rng.value() < 0.75f) {
        const float w = roof.area.x.size() * rng.range(0.2f, 0.35f);
        const float d = roof.area.z.size() * rng.range(0.2f, 0.35f);
        // An offset of up to 20% plus half a width of up to 35% reaches 37.5% from the middle, so
        // the box stays within the roof.
        const float x = roof.area.x.mid() + rng.range(-0.2f, 0.2f) * roof.area.x.size();
        const float z = roof.area.z.mid() + rng.range(-0.2f, 0.2f) * roof.area.z.size();
        m.box({x, roofY + 1.2f, z}, {w, 2.4f, d}, "townroofunit");
    }
    if (rng.value() < 0.35f) {
        const float x = roof.area.x.lo + 3.0f;
        const float z = roof.area.z.hi - 3.0f;
        m.cylinder({x, roofY + 1.6f, z}, 1.3f, 3.2f, "townroofunit", 10);
    }
}

void townHouse(Piece& block, const Lot& lot, float baseY, int floors, bool shops, const BlockStyle& style,
               eng::Random& rng) {
    Mesh& m = block.mesh();
    const Area& a = lot.area;
    const std::string_view wall = pick(style.walls, rng);
    // Here `floors` includes the ground floor: 3 floors put the eaves at 0.6 + 9 = 9.6 m above the
    // base.
    const float eaves = baseY + plinth + static_cast<float>(floors) * houseFloor;
    slab(m, a, baseY, eaves, 0.0f, wall);
    slab(m, a, baseY, baseY + plinth, 0.08f, "townstone");
    // With shops, the shop front takes the place of the ground floor's window ribbon.
    const int firstWindows = shops ? 1 : 0;
    if (shops) slab(m, a, baseY + plinth, baseY + plinth + 2.3f, 0.07f, "townshop");
    for (int f = firstWindows; f < floors; ++f) {
        const float y = baseY + plinth + static_cast<float>(f) * houseFloor + 1.6f;
        slab(m, a, y - 0.65f, y + 0.65f, 0.05f, "townglass");
    }
    // Pilasters on the street faces break the window ribbons into windows.
    constexpr float pitch = 3.2f;
    const float h = eaves - baseY - plinth;
    const float py = baseY + plinth + h * 0.5f;
    auto pilasters = [&](Span along, bool alongZ, float face, float out) {
        // A 16 m face gets 5 + 1 = 6 pilasters. At least two are needed, as the spacing divides by
        // n - 1.
        const int n = std::max(2, static_cast<int>(std::lround(along.size() / pitch)) + 1);
        for (int k = 0; k < n; ++k) {
            // The end pilasters are centred 0.25 m in, half their width, so they finish flush with
            // the corners.
            const float t = along.lo + 0.25f + (along.size() - 0.5f) * static_cast<float>(k) / static_cast<float>(n - 1);
            // Centred 0.06 m outside the wall and 0.24 m thick, a pilaster stands out 0.18 m, in
            // front of the glass, shop front and plinth.
            if (alongZ) m.box({face + out * 0.06f, py, t}, {0.24f, h, 0.5f}, wall);
            else m.box({t, py, face + out * 0.06f}, {0.5f, h, 0.24f}, wall);
        }
    };
    if (lot.sides & sideMinX) pilasters(a.z, true, a.x.lo, -1.0f);
    if (lot.sides & sideMaxX) pilasters(a.z, true, a.x.hi, 1.0f);
    if (lot.sides & sideMinZ) pilasters(a.x, false, a.z.lo, -1.0f);
    if (lot.sides & sideMaxZ) pilasters(a.x, false, a.z.hi, 1.0f);
    slab(m, a, eaves - 0.25f, eaves, 0.18f, "townkerb");

    // Gable roof with its ridge along the longer side; a chimney on some.
    const bool ridgeAlongX = a.x.size() >= a.z.size();
    // The extra lengths make the roof overhang by 0.3 m at the eaves and 0.2 m at the gable ends.
    const float across = (ridgeAlongX ? a.z.size() : a.x.size()) + 0.6f;
    const float along = (ridgeAlongX ? a.x.size() : a.z.size()) + 0.4f;
    const float rise = across * rng.range(0.28f, 0.4f);
    m.gable({a.x.mid(), eaves, a.z.mid()}, across, along, rise, ridgeAlongX, pick(style.roofs, rng));
    if (rng.value() < 0.5f) {
        const float cx = a.x.mid() + (ridgeAlongX ? a.x.size() * 0.3f : across * 0.2f);
        const float cz = a.z.mid() + (ridgeAlongX ? across * 0.2f : a.z.size() * 0.3f);
        // The box spans from 0.2 of the rise less 0.3 m to 1.2 of the rise plus 0.3 m, so its foot
        // is buried in the roof and its top clears the ridge.
        m.box({cx, eaves + rise * 0.7f, cz}, {0.7f, rise * 1.0f + 0.6f, 0.7f}, "townstone");
    }
    if (shops)
        for (const int side : {sideMinX, sideMaxX, sideMinZ, sideMaxZ})
            if ((lot.sides & side) && rng.value() < 0.6f) awning(m, a, side, baseY + plinth + 2.6f, pick(style.awnings, rng));
    // The collider stops at the eaves, leaving the gable and chimney out of it.
    solidMass(block, a, baseY, eaves);
}

}  // namespace kaasu::town
