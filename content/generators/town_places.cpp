/*
 * Builds the open places of a town as JSON objects: paved squares, parks and stacks of crates. A
 * square or park collects its visible boxes and discs in one Piece, then adds furniture and trees
 * wherever the tests against lines, street mouths and the pond leave room. Lines to keep clear and
 * park paths share the Line type, so nearAny serves both. The random source belongs to the caller,
 * so an extra draw here also changes whatever the caller generates afterwards.
 */
#include "content/generators/town_places.h"

#include <algorithm>
#include <cmath>

#include "content/generators/town_buildings.h"

namespace kaasu::town {
namespace {

constexpr float pi = 3.14159265f;

bool nearAny(const std::vector<Line>& lines, float x, float z, float margin) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.distance(x, z) < l.width * 0.5f + margin; });
}

}  // namespace

float Line::distance(float x, float z) const {
    const float dx = x1 - x0;
    const float dz = z1 - z0;
    const float len2 = dx * dx + dz * dz;
    // The clamp keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
    // gives t = 1.3, held at 1, and a distance of 5. A line of no length counts as its start
    // point, which also avoids dividing by zero.
    const float t = len2 > 0.0f ? std::clamp(((x - x0) * dx + (z - z0) * dz) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (x0 + dx * t), z - (z0 + dz * t));
}

// The plan's tile must be above zero, or the joint loops would not advance. Only x and z of
// emblemAt are used; the height comes from the grid.
json square(const std::string& name, const StreetGrid& grid, const Area& a, const SquarePlan& plan, eng::Random& rng) {
    const float y = grid.surfaceY;
    Piece p(name, {a.x.mid(), y, a.z.mid()});
    Mesh& m = p.mesh();
    // The paving is the ground's (see groundObject); the joints and the emblem are inlays under
    // 2 cm, so anything laid on the square from 2 cm up covers them.
    for (float x = a.x.lo + plan.tile; x < a.x.hi - 1.0f; x += plan.tile)
        m.box({x, y + 0.005f, a.z.mid()}, {0.25f, 0.01f, a.z.size()}, "townplazaline");
    for (float z = a.z.lo + plan.tile; z < a.z.hi - 1.0f; z += plan.tile)
        m.box({a.x.mid(), y + 0.005f, z}, {a.x.size(), 0.01f, 0.25f}, "townplazaline");
    if (plan.emblemRadius > 0.0f) {
        const float r = plan.emblemRadius;
        const float ex = plan.emblemAt[0];
        const float ez = plan.emblemAt[2];
        // A ring in the paving round the spawn, and its middle.
        m.disc({ex, y + 0.007f, ez}, r + 0.7f, r + 0.7f, 0.014f, "townplazaemblem", 40);
        // Each disc tops the one before by 2 mm (14, 16 and 18 mm over the surface), so the
        // smaller ones show on the larger and all cover the 10 mm joints.
        m.disc({ex, y + 0.008f, ez}, r, r, 0.016f, "townplaza", 40);
        m.disc({ex, y + 0.009f, ez}, r * 0.2f, r * 0.2f, 0.018f, "townplazaemblem", 20);
    }

    // Lamps a metre in from the edges, arms out over the street; benches between them. Where a
    // street of the grid runs into the square, its way in stays open.
    constexpr float margin = 4.0f;   // metres kept between furniture and a ride-out line
    auto free = [&](const Vec& at, bool alongZ) {
        // A side that runs along z is entered by the streets with a fixed z, and the other way
        // round. With an 8 m road, 6 m either side of the street's line stays free.
        const std::vector<float>& entering = alongZ ? grid.streetsZ : grid.streetsX;
        const float t = alongZ ? at[2] : at[0];
        const bool mouth = std::any_of(entering.begin(), entering.end(),
                                       [&](float s) { return std::fabs(t - s) < grid.roadWidth * 0.5f + 2.0f; });
        return !mouth && !nearAny(plan.keepClear, at[0], at[2], margin);
    };
    auto edge = [&](Span along, float fixed, bool alongZ, float yaw) {
        const float length = along.size() - 12.0f;
        // At least two lamps, so the divisions by n - 1 hold on a short side too. A 172 m side
        // leaves 160 m between its end lamps; at a spacing of 18 that rounds to 9 gaps, so 10
        // lamps 17.8 m apart.
        const int n = std::max(1, static_cast<int>(std::lround(length / plan.lampSpacing))) + 1;
        const Vec inward = turnY({0, 0, -1}, yaw);
        for (int k = 0; k < n; ++k) {
            const float t = along.lo + 6.0f + length * static_cast<float>(k) / static_cast<float>(n - 1);
            const Vec lamp = alongZ ? Vec{fixed, y, t} : Vec{t, y, fixed};
            if (free(lamp, alongZ)) streetLamp(p, lamp, yaw);
            // The last lamp has no gap after it, so no value is drawn for it. Elsewhere a bench is
            // tried in about six gaps of ten, whether or not the lamp itself was placed.
            if (k + 1 == n || rng.value() < 0.4f) continue;
            const float tb = t + length / static_cast<float>(n - 1) * 0.5f;
            Vec seat = alongZ ? Vec{fixed, y, tb} : Vec{tb, y, fixed};
            seat = add(seat, {inward[0] * 2.0f, 0, inward[2] * 2.0f});
            if (free(seat, alongZ)) bench(p, seat, yaw + 180.0f);
        }
    };
    edge(a.z, a.x.lo + 1.0f, true, 270.0f);
    edge(a.z, a.x.hi - 1.0f, true, 90.0f);
    edge(a.x, a.z.lo + 1.0f, false, 180.0f);
    edge(a.x, a.z.hi - 1.0f, false, 0.0f);
    // Trees in planters: one in each corner that no ride-out line crosses, and rows along the
    // edges asked for.
    auto planted = [&](float cx, float cz) {
        m.disc({cx, y + 0.2f, cz}, 2.2f, 2.2f, 0.4f, "townstone", 16);
        tree(p, {cx, y + 0.4f, cz}, rng.range(4.5f, 6.0f), pick("townleaves", rng));
        // The 3 m solid box fits inside the round planter: its corners are 2.12 m from the middle,
        // the rim 2.2 m.
        p.solid({cx, y + 0.2f, cz}, {3.0f, 0.4f, 3.0f});
    };
    constexpr float inset = 5.0f;   // metres from the edge
    for (const float cx : {a.x.lo + inset, a.x.hi - inset})
        for (const float cz : {a.z.lo + inset, a.z.hi - inset})
            if (!nearAny(plan.keepClear, cx, cz, margin + 3.0f)) planted(cx, cz);
    auto row = [&](Span along, float fixed, bool alongZ) {
        const float length = along.size() - inset * 2.0f;
        const int n = static_cast<int>(length / plan.treeSpacing);
        // Starts at 1 and stops before n because both ends of the row are the corner planters'
        // places. n is rounded down, so the trees stand no closer than treeSpacing; a side too
        // short for two gaps gets none.
        for (int k = 1; k < n; ++k) {
            const float t = along.lo + inset + length * static_cast<float>(k) / static_cast<float>(n);
            const Vec at = alongZ ? Vec{fixed, y, t} : Vec{t, y, fixed};
            if (free(at, alongZ)) planted(at[0], at[2]);
        }
    };
    if (plan.treeSides & sideMinX) row(a.z, a.x.lo + inset, true);
    if (plan.treeSides & sideMaxX) row(a.z, a.x.hi - inset, true);
    if (plan.treeSides & sideMinZ) row(a.x, a.z.lo + inset, false);
    if (plan.treeSides & sideMaxZ) row(a.x, a.z.hi - inset, false);
    return p.toJson();
}

json park(const std::string& name, const StreetGrid& grid, const Area& cell, const ParkPlan& plan, eng::Random& rng) {
    const float y = grid.surfaceY;
    const float top = y + grid.kerb;
    const Vec origin{cell.x.mid(), y, cell.z.mid()};
    Piece p(name, origin);
    Mesh& m = p.mesh();

    // Pavement round the lawn, at the height of the other blocks' pavements.
    Piece ring("pavement", origin, "Street");
    const float w = grid.pavement;
    const Area lawn = cell.inset(w, w, w, w);
    auto strip = [&](const Vec& lo, const Vec& hi) {
        const Vec c{(lo[0] + hi[0]) * 0.5f, (lo[1] + hi[1]) * 0.5f, (lo[2] + hi[2]) * 0.5f};
        m.box(c, {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]}, "townpavement");
        ring.solidBetween(lo, hi);
    };
    strip({cell.x.lo, y, cell.z.lo}, {cell.x.hi, top, lawn.z.lo});
    strip({cell.x.lo, y, lawn.z.hi}, {cell.x.hi, top, cell.z.hi});
    // The first two strips take the full width with the corners; these two fit between them, so no
    // boxes overlap.
    strip({cell.x.lo, y, lawn.z.lo}, {lawn.x.lo, top, lawn.z.hi});
    strip({lawn.x.hi, y, lawn.z.lo}, {cell.x.hi, top, lawn.z.hi});
    p.child(ring.toJson(origin));

    const Vec lawnCenter{lawn.x.mid(), y + grid.kerb * 0.5f, lawn.z.mid()};
    const Vec lawnSize{lawn.x.size(), grid.kerb, lawn.z.size()};
    m.box(lawnCenter, lawnSize, "towngrass");
    // Child objects are placed relative to the park, so the origin is subtracted, while mesh boxes
    // take town coordinates.
    p.child(surfaceObject("lawn", {lawnCenter[0] - origin[0], lawnCenter[1] - origin[1], lawnCenter[2] - origin[2]},
                          lawnSize, "Grass"));

    // Paths stand 3 cm over the lawn: a wheel on them reads "Street".
    constexpr float pathRise = 0.03f;
    for (std::size_t k = 0; k < plan.paths.size(); ++k) {
        const Line& l = plan.paths[k];
        // Measured from +z towards +x, since the box's length lies along z before turning: a path
        // along +x gets 90 degrees.
        const float yaw = std::atan2(l.x1 - l.x0, l.z1 - l.z0) * 180.0f / pi;
        const float length = std::hypot(l.x1 - l.x0, l.z1 - l.z0);
        const Vec c{(l.x0 + l.x1) * 0.5f, y + (grid.kerb + pathRise) * 0.5f, (l.z0 + l.z1) * 0.5f};
        const Vec size{l.width, grid.kerb + pathRise, length};
        m.box(c, size, "townpath", {0, yaw, 0});
        p.child(surfaceObject("path " + std::to_string(k), {c[0] - origin[0], c[1] - origin[1], c[2] - origin[2]}, size,
                              "Street", yaw));
    }

    const bool pond = plan.pondRadiusX > 0.0f && plan.pondRadiusZ > 0.0f;
    if (pond) {
        const float rx = plan.pondRadiusX;
        const float rz = plan.pondRadiusZ;
        m.disc({lawn.x.mid(), top + 0.03f, lawn.z.mid()}, rx + 1.4f, rz + 1.4f, 0.06f, "townstone", 40);
        m.disc({lawn.x.mid(), top + 0.04f, lawn.z.mid()}, rx, rz, 0.08f, "townwater", 40);
    }
    auto inPond = [&](float x, float z) {
        // Without this return the 4 m margin alone would keep trees and benches out of the middle
        // of a park that has no pond.
        if (!pond) return false;
        const float dx = (x - lawn.x.mid()) / (plan.pondRadiusX + 4.0f);
        const float dz = (z - lawn.z.mid()) / (plan.pondRadiusZ + 4.0f);
        return dx * dx + dz * dz < 1.0f;
    };

    // Trees on a jittered grid, clear of the paths, the pond and the pavement.
    const float s = plan.treeSpacing;
    for (float x = lawn.x.lo + 4.0f; x <= lawn.x.hi - 4.0f; x += s) {
        for (float z = lawn.z.lo + 4.0f; z <= lawn.z.hi - 4.0f; z += s) {
            // A spacing of 8 shifts a tree by up to 2.8 m each way, so neighbours in a row stay at
            // least 2.4 m apart along it; the clamp keeps trunks 3 m inside the lawn.
            const float tx = std::clamp(x + rng.range(-0.35f, 0.35f) * s, lawn.x.lo + 3.0f, lawn.x.hi - 3.0f);
            const float tz = std::clamp(z + rng.range(-0.35f, 0.35f) * s, lawn.z.lo + 3.0f, lawn.z.hi - 3.0f);
            const float crown = rng.range(3.5f, 6.5f);
            const std::string_view leaves = pick("townleaves", rng);
            // The random test comes first so that it is drawn for every grid point. A new path or
            // pond then removes trees without moving the others.
            if (rng.value() < 0.2f || nearAny(plan.paths, tx, tz, 3.5f) || inPond(tx, tz)) continue;
            tree(p, {tx, top, tz}, crown, leaves);
        }
    }
    // Benches beside the paths, facing them; one that would stand on another path (where paths
    // cross) is left out, so a path is clear to ride from end to end.
    auto onOtherPath = [&](const Line& own, float x, float z) {
        return std::any_of(plan.paths.begin(), plan.paths.end(), [&](const Line& l) {
            // The own path is told apart by address, so the caller must pass a reference into
            // plan.paths; a copy would match itself and reject its own bench.
            return &l != &own && l.distance(x, z) < l.width * 0.5f + 1.5f;
        });
    };
    // The check for an empty list also guards the modulo below. Benches go round the paths in turn
    // and a rejected one is not replaced, so plan.benches is an upper limit.
    for (int k = 0; k < plan.benches && !plan.paths.empty(); ++k) {
        const Line& l = plan.paths[static_cast<std::size_t>(k) % plan.paths.size()];
        const float t = rng.range(0.2f, 0.8f);
        const float yaw = std::atan2(l.x1 - l.x0, l.z1 - l.z0) * 180.0f / pi;
        const float sideSign = k % 2 == 0 ? 1.0f : -1.0f;
        const Vec across = turnY({sideSign * (l.width * 0.5f + 1.0f), 0, 0}, yaw);
        const Vec at{l.x0 + (l.x1 - l.x0) * t + across[0], top, l.z0 + (l.z1 - l.z0) * t + across[2]};
        if (inPond(at[0], at[2]) || onOtherPath(l, at[0], at[2])) continue;
        // For a path along +z, the bench on its +x side gets yaw 270 and so looks towards -x,
        // across the path.
        bench(p, at, yaw + (sideSign > 0 ? 270.0f : 90.0f));
    }
    return p.toJson();
}

std::vector<json> crateStack(const std::string& name, const Vec& base, float yaw) {
    constexpr float edge = 1.0f;
    constexpr float gap = 0.05f;   // metres between crates, so none starts inside another
    struct Slot {
        float x;
        int row;
    };
    // A pyramid of three, two and one, with x in crate steps of 1.05 m: the upper rows sit half a
    // step over the gaps below, the second at -0.525 and 0.525 m.
    const Slot slots[] = {{-1.0f, 0}, {0.0f, 0}, {1.0f, 0}, {-0.5f, 1}, {0.5f, 1}, {0.0f, 2}};
    std::vector<json> out;
    int k = 0;
    for (const Slot& s : slots) {
        const Vec offset = turnY({s.x * (edge + gap), 0, 0}, yaw);
        const Vec at{base[0] + offset[0], base[1] + static_cast<float>(s.row) * (edge + 0.005f), base[2] + offset[2]};
        out.push_back(crateObject(name + " " + std::to_string(++k), at, edge, yaw));
    }
    return out;
}

}  // namespace kaasu::town
