#include "content/generators/town_country.h"

#include <cmath>
#include <string>

#include "engine/core/random.h"

namespace kaasu::town {
namespace {

constexpr float verge = 18.0f;        // metres of grass from the road's edge to the fence
constexpr float fenceHeight = 1.3f;   // metres
constexpr float postPitch = 6.0f;     // metres between fence posts
constexpr float hillHeight = 24.0f;   // metres
constexpr float portalHeight = 7.0f;  // metres of clear height in the tunnel
constexpr float portalWidth = 14.0f;  // metres, a little wider than the road
constexpr float treePitch = 24.0f;    // metres between trees along a verge

// The east car park, on the verge of the eastbound side, `carParkFrom` .. `carParkTo` from the
// town's middle and `carParkNear` .. `carParkFar` from the road's centre line.
constexpr float carParkFrom = 330.0f;
constexpr float carParkTo = 400.0f;
constexpr float carParkNear = 8.0f;
constexpr float carParkFar = 23.5f;
constexpr float bayWidth = 2.8f;
constexpr float rowAt = 21.3f;        // metres from the centre line to the parked row's middle

struct RoadEnd {
    float sign;        // +1 east, -1 west
    const char* name;
};

float outX(const RoadEnd& s, float metres) { return s.sign * metres; }

// A box spanning `a` .. `b` metres out along the road, `near` .. `far` across (signed, from the
// centre line) and `y0` .. `y1` up.
void boxOut(Mesh& m, const RoadEnd& s, float z, float a, float b, float near, float far, float y0, float y1,
            std::string_view paint) {
    m.box({outX(s, (a + b) * 0.5f), (y0 + y1) * 0.5f, z + (near + far) * 0.5f}, {b - a, y1 - y0, std::abs(far - near)}, paint);
}

void solidOut(Piece& p, const RoadEnd& s, float z, float a, float b, float near, float far, float y0, float y1) {
    p.solid({outX(s, (a + b) * 0.5f), (y0 + y1) * 0.5f, z + (near + far) * 0.5f}, {b - a, y1 - y0, std::abs(far - near)});
}

json roadPiece(const StreetGrid& g, const CountryRoadPlan& plan, const RoadEnd& s) {
    const float y = g.surfaceY;
    const float end = plan.tunnelAt + plan.hillDepth;
    const float half = g.roadWidth * 0.5f;
    Piece road(std::string("country road ") + s.name, {outX(s, (plan.from + end) * 0.5f), y, plan.z}, "Street");
    road.castShadows = false;
    Mesh& m = road.mesh();
    boxOut(m, s, plan.z, plan.from, end, -half, half, y - 1.0f, y, "townroad");
    solidOut(road, s, plan.z, plan.from, end, -half, half, y - 1.0f, y);
    // A solid double centre line, dashed lane lines, edge lines: a road for four lanes.
    const float paintY = y + 0.01f;
    for (const float c : {-0.15f, 0.15f}) boxOut(m, s, plan.z, plan.from, plan.tunnelAt, c - 0.06f, c + 0.06f, y, paintY + 0.01f, "townmarkingyellow");
    for (const float c : {-half + 0.4f, half - 0.4f}) boxOut(m, s, plan.z, plan.from, plan.tunnelAt, c - 0.07f, c + 0.07f, y, paintY + 0.01f, "townmarking");
    for (float a = plan.from + 2.0f; a + 3.0f < plan.tunnelAt; a += 9.0f)
        for (const float c : {-3.0f, 3.0f}) boxOut(m, s, plan.z, a, a + 3.0f, c - 0.07f, c + 0.07f, y, paintY + 0.01f, "townmarking");
    // The car park's paving lies on the east verge, a finger's width over the grass.
    if (s.sign > 0) {
        boxOut(m, s, plan.z, carParkFrom, carParkTo, -carParkNear + 2.0f, -carParkFar, y - 0.06f, y + 0.03f, "townroad");
        // Its way in from the road, over the verge.
        boxOut(m, s, plan.z, carParkFrom, carParkFrom + 14.0f, -half, -carParkNear + 2.0f, y - 0.06f, y + 0.03f, "townroad");
        boxOut(m, s, plan.z, carParkTo - 14.0f, carParkTo, -half, -carParkNear + 2.0f, y - 0.06f, y + 0.03f, "townroad");
        for (float a = carParkFrom + 4.0f; a <= carParkTo - 4.0f; a += bayWidth)
            boxOut(m, s, plan.z, a - 0.06f, a + 0.06f, -rowAt + 2.2f, -carParkFar + 0.3f, y + 0.03f, y + 0.045f, "townmarking");
        const Vec mid{outX(s, (carParkFrom + carParkTo) * 0.5f), y - 0.015f, plan.z - (carParkNear - 2.0f + carParkFar) * 0.5f};
        const Vec& o = road.origin();
        road.child(surfaceObject("car park", {mid[0] - o[0], mid[1] - o[1], mid[2] - o[2]}, {carParkTo - carParkFrom, 0.09f, carParkFar - carParkNear + 2.0f}, "Street"));
    }
    return road.toJson();
}

json vergePiece(const StreetGrid& g, const CountryRoadPlan& plan, const RoadEnd& s) {
    const float y = g.surfaceY;
    const float end = plan.tunnelAt;
    const float half = g.roadWidth * 0.5f;
    Piece grass(std::string("country verge ") + s.name, {outX(s, (plan.from + end) * 0.5f), y, plan.z}, "Grass");
    grass.castShadows = false;
    for (const float dir : {-1.0f, 1.0f}) {
        boxOut(grass.mesh(), s, plan.z, plan.from, end, dir * half, dir * (half + verge), y - 1.0f, y, "towngrass");
        solidOut(grass, s, plan.z, plan.from, end, dir * half, dir * (half + verge), y - 1.0f, y);
    }
    return grass.toJson();
}

// Fences along both verges from the town wall to the hill, trees on the grass, the hill with its
// tunnel and the wall inside it that ends the road for the bike.
json sidePiece(const StreetGrid& g, const CountryRoadPlan& plan, const RoadEnd& s, eng::Random& rng) {
    const float y = g.surfaceY;
    const float half = g.roadWidth * 0.5f;
    const float fence = half + verge;
    const float wall = g.boundsX.hi;
    Piece side(std::string("country side ") + s.name, {outX(s, (wall + plan.tunnelAt) * 0.5f), y, plan.z});
    Mesh& m = side.mesh();
    for (const float dir : {-1.0f, 1.0f}) {
        const float at = dir * fence;
        for (float a = wall + 2.0f; a <= plan.tunnelAt; a += postPitch)
            boxOut(m, s, plan.z, a - 0.09f, a + 0.09f, at - 0.09f, at + 0.09f, y, y + fenceHeight, "towntrunk");
        for (const float h : {0.55f, 1.1f})
            boxOut(m, s, plan.z, wall + 2.0f, plan.tunnelAt, at - 0.04f, at + 0.04f, y + h - 0.07f, y + h + 0.07f, "townbench");
        solidOut(side, s, plan.z, wall, plan.tunnelAt, at - 0.15f, at + 0.15f, y, y + fenceHeight + 0.4f);
    }
    // Trees along both verges, clear of the car park and the lay-by.
    const CountryPlaces places = countryPlaces(g, plan);
    for (const float dir : {-1.0f, 1.0f}) {
        for (float a = wall + 20.0f; a < plan.tunnelAt - 20.0f; a += treePitch) {
            const float along = a + rng.range(-6.0f, 6.0f);
            const float across = dir * rng.range(half + 5.0f, fence - 3.0f);
            const Vec at{outX(s, along), y, plan.z + across};
            const bool inCarPark = s.sign > 0 && dir < 0 && along > carParkFrom - 8.0f && along < carParkTo + 20.0f;
            const bool inLayBy = s.sign < 0 && dir < 0 && std::abs(at[0] - places.layBy[0]) < 40.0f;
            if (inCarPark || inLayBy) continue;
            tree(side, at, rng.range(4.0f, 7.0f), "townleaves1");
        }
    }
    // The hill: rock on both sides of the portal and over it, as wide as the fences and more.
    const float hillEnd = plan.tunnelAt + plan.hillDepth;
    const float wide = fence + 30.0f;
    const float gap = portalWidth * 0.5f;
    for (const float dir : {-1.0f, 1.0f}) {
        boxOut(m, s, plan.z, plan.tunnelAt, hillEnd, dir * gap, dir * wide, y, y + hillHeight, "townstone");
        solidOut(side, s, plan.z, plan.tunnelAt, hillEnd, dir * gap, dir * wide, y, y + hillHeight);
    }
    boxOut(m, s, plan.z, plan.tunnelAt, hillEnd, -gap, gap, y + portalHeight, y + hillHeight, "townstone");
    solidOut(side, s, plan.z, plan.tunnelAt, hillEnd, -gap, gap, y + portalHeight, y + hillHeight);
    // A concrete frame round the portal, and grass on the hill's top.
    boxOut(m, s, plan.z, plan.tunnelAt - 0.6f, plan.tunnelAt, -gap - 1.2f, gap + 1.2f, y + portalHeight, y + portalHeight + 1.2f, "townkerb");
    for (const float dir : {-1.0f, 1.0f})
        boxOut(m, s, plan.z, plan.tunnelAt - 0.6f, plan.tunnelAt, dir * gap, dir * (gap + 1.2f), y, y + portalHeight, "townkerb");
    boxOut(m, s, plan.z, plan.tunnelAt, hillEnd, -wide, wide, y + hillHeight, y + hillHeight + 0.3f, "towngrass");
    // The tunnel is closed a little way in: a dark wall, so the road's end is not seen from afar.
    const float stop = plan.tunnelAt + plan.stopIn;
    boxOut(m, s, plan.z, stop, stop + 1.0f, -gap, gap, y, y + portalHeight, "townshop");
    solidOut(side, s, plan.z, stop, stop + 1.0f, -gap, gap, y, y + portalHeight);
    if (s.sign > 0) {
        // The show car's plinth past the car park.
        const Vec p = places.showCar;
        m.box({p[0], y + (p[1] - y) * 0.5f, p[2]}, {5.0f, p[1] - y, 7.0f}, "townkerb");
        side.solid({p[0], y + (p[1] - y) * 0.5f, p[2]}, {5.0f, p[1] - y, 7.0f});
    }
    return side.toJson();
}

// The cars parked in the car park's row, noses to the fence, about half the bays taken.
json parkedRow(const StreetGrid& g, const CountryRoadPlan& plan, eng::Random& rng) {
    const float y = g.surfaceY + 0.03f;
    Piece cars("car park cars", {(carParkFrom + carParkTo) * 0.5f, y, plan.z - rowAt}, "car");
    const std::vector<std::string_view> bodies = somePaints("towncar", 3, rng);
    for (float a = carParkFrom + 4.0f + bayWidth * 0.5f; a < carParkTo - 4.0f; a += bayWidth) {
        if (rng.value() >= 0.55f) continue;
        const std::string_view body = bodies[static_cast<std::size_t>(rng.range(0, static_cast<int>(bodies.size())))];
        parkedCar(cars, {a, y, plan.z - rowAt}, 180.0f, body);
    }
    return cars.toJson();
}

}  // namespace

CountryPlaces countryPlaces(const StreetGrid& g, const CountryRoadPlan& plan) {
    CountryPlaces p;
    p.carParkMiddle = {(carParkFrom + carParkTo) * 0.5f, g.surfaceY + 0.03f, plan.z - 13.5f};
    p.showCar = {carParkTo + 16.0f, g.surfaceY + 0.45f, plan.z - 14.0f};
    p.layBy = {-(plan.tunnelAt - 60.0f), g.surfaceY, plan.z - 14.0f};
    p.triggerX = -(plan.tunnelAt - 150.0f);
    return p;
}

std::vector<json> countryRoads(const StreetGrid& g, const CountryRoadPlan& plan) {
    eng::Random rng(plan.seed);
    std::vector<json> out;
    for (const RoadEnd& s : {RoadEnd{1.0f, "east"}, RoadEnd{-1.0f, "west"}}) {
        out.push_back(roadPiece(g, plan, s));
        out.push_back(vergePiece(g, plan, s));
        out.push_back(sidePiece(g, plan, s, rng));
    }
    out.push_back(parkedRow(g, plan, rng));
    return out;
}

}  // namespace kaasu::town
