/*
 * Scatters walkers over a town from one seeded random source and returns them as children of a
 * single object. streetSpot draws a place and a heading on a random street; townPeople gives it
 * road or pavement height, drops what lies in a square or, for pedestrians, too far from the
 * spawn, and passes the rest to walkerAt. The groups draw from the same source one after another,
 * so changing one group's count or tests moves the groups placed after it.
 */
#include "content/generators/town_people.h"

#include <cmath>
#include <utility>

#include "content/generators/content_json.h"
#include "content/generators/world_people.h"
#include "engine/core/random.h"

namespace kaasu::town {

using json = nlohmann::json;

namespace {

struct Spot {
    float x = 0.0f;
    float z = 0.0f;
    float yaw = 0.0f;   // degrees, facing along the street
};

// A spot along a random street, `offset` metres right of its centre line, facing the way its
// traffic goes on that side. Clear of the crossings, whose corners have no pavement.
Spot streetSpot(const StreetGrid& g, eng::Random& rng, float offset) {
    const bool alongZ = rng.value() < 0.5f;
    const std::vector<float>& lines = alongZ ? g.streetsX : g.streetsZ;
    const std::vector<float>& crossings = alongZ ? g.streetsZ : g.streetsX;
    const Span& span = alongZ ? g.boundsZ : g.boundsX;
    const float at = lines[static_cast<std::size_t>(rng.range(0, static_cast<int>(lines.size())))];
    float along = rng.range(span.lo + 10.0f, span.hi - 10.0f);
    // Eight checks at most: when the last one fails too, the draw after it is used unchecked, so
    // densely crossed streets cannot hang the loop. With an 8 m road and 2 m pavements a spot is
    // clear from 4 + 2 + 1.5 = 7.5 m off a crossing line.
    for (int tries = 0; tries < 8; ++tries) {
        bool clear = true;
        for (float c : crossings)
            if (std::abs(along - c) < g.roadWidth * 0.5f + g.pavement + 1.5f) clear = false;
        if (clear) break;
        along = rng.range(span.lo + 10.0f, span.hi - 10.0f);
    }
    const float side = rng.value() < 0.5f ? 1.0f : -1.0f;
    Spot s;
    if (alongZ) {
        s.x = at + side * offset;
        s.z = along;
        s.yaw = side > 0.0f ? 0.0f : 180.0f;
    } else {
        s.x = along;
        // Facing +x the right-hand side is -z, hence the minus here against the plus for streets
        // along z.
        s.z = at - side * offset;
        s.yaw = side > 0.0f ? 90.0f : 270.0f;
    }
    return s;
}

// The middle of the pavement: 4 + 1 = 5 m from the centre line for an 8 m road with 2 m pavements.
float pavementOffset(const StreetGrid& g) { return g.roadWidth * 0.5f + g.pavement * 0.5f; }

bool near(const PeoplePlan& p, float x, float z) { return std::hypot(x - p.spawnX, z - p.spawnZ) < p.pedestrianRadius; }

}  // namespace

json townPeople(const StreetGrid& g, const PeoplePlan& plan) {
    eng::Random rng(plan.seed * 7919u + 17u);
    json children = json::array();
    for (const json& p : plan.placed) children.push_back(p);
    const float pavementY = g.surfaceY + g.kerb;

    // Pedestrians: most on the pavements near the spawn, the rest on the squares.
    const int onSquares = g.squares.empty() ? 0 : plan.pedestrians / 4;
    // A rejected spot costs a try but no place in the count, so a spawn with few streets near it
    // ends with fewer people instead of an endless loop.
    for (int n = 0, tries = 0; n < plan.pedestrians - onSquares && tries < 400; ++tries) {
        const Spot s = streetSpot(g, rng, pavementOffset(g) + rng.range(-0.6f, 0.6f));
        if (!near(plan, s.x, s.z) || g.inSquare(s.x, s.z)) continue;
        children.push_back(walkerAt("kavelija", s.x, pavementY, s.z, s.yaw + rng.range(-60.0f, 60.0f) + 90.0f));
        ++n;
    }
    for (int n = 0, tries = 0; n < onSquares && tries < 400; ++tries) {
        const Area& a = g.squares[static_cast<std::size_t>(rng.range(0, static_cast<int>(g.squares.size())))];
        const float x = rng.range(a.x.lo + 4.0f, a.x.hi - 4.0f);
        const float z = rng.range(a.z.lo + 4.0f, a.z.hi - 4.0f);
        if (!near(plan, x, z) || std::hypot(x - plan.spawnX, z - plan.spawnZ) < 12.0f) continue;
        children.push_back(walkerAt("kavelija", x, g.surfaceY, z, rng.range(0.0f, 360.0f)));
        ++n;
    }
    // Cyclists keep to the right-hand lane, cats to the pavements.
    for (int n = 0; n < plan.cyclists; ++n) {
        const Spot s = streetSpot(g, rng, g.roadWidth * 0.3f);
        // No second draw here: a spot in a square is given up, so the plan's count is an upper
        // limit.
        if (g.inSquare(s.x, s.z)) continue;
        children.push_back(walkerAt("polkija", s.x, g.surfaceY, s.z, s.yaw));
    }
    for (int n = 0; n < plan.walkingCats; ++n) {
        const Spot s = streetSpot(g, rng, pavementOffset(g) + 0.8f);
        if (g.inSquare(s.x, s.z)) continue;
        children.push_back(walkerAt("kissakavelija", s.x, pavementY, s.z, s.yaw));
    }
    // Standing animals in the yards.
    if (!plan.yards.empty()) {
        // One loop serves both kinds, cats first: with 6 cats and 5 pigs, n from 0 to 5 gives cats
        // and 6 to 10 pigs.
        for (int n = 0; n < plan.standingCats + plan.pigs; ++n) {
            const Area& a = plan.yards[static_cast<std::size_t>(rng.range(0, static_cast<int>(plan.yards.size())))];
            const float x = rng.range(a.x.lo + 5.0f, a.x.hi - 5.0f);
            const float z = rng.range(a.z.lo + 5.0f, a.z.hi - 5.0f);
            const bool pig = n >= plan.standingCats;
            const char* kind = pig ? "seisovapossu" : "seisovakissa";
            json w = walkerAt(kind, x, pavementY, z, rng.range(0.0f, 360.0f));
            if (pig && rng.value() < 0.5f) w["instance"] = "hahmo_seisovapossu2";
            children.push_back(std::move(w));
        }
    }
    json root = content::object("people", {0, 0, 0});
    root["children"] = std::move(children);
    return root;
}

}  // namespace kaasu::town
