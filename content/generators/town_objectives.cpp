#include "content/generators/town_objectives.h"

#include <array>
#include <string>
#include <utility>

#include "content/generators/content_json.h"
#include "content/generators/map_objectives.h"
#include "content/generators/town_places.h"

namespace kaasu {

using namespace town;

namespace {

// The goal's spots: crossings all over the town, the plaza and the park's middle. The goal
// stands 1 m over its spot, its beacon modelled down to the ground.
constexpr std::array<std::array<float, 2>, 11> goalSpots = {{{20.0f, -20.0f},
                                                             {50.0f, -150.0f},
                                                             {-150.0f, 50.0f},
                                                             {150.0f, 150.0f},
                                                             {-50.0f, -250.0f},
                                                             {250.0f, 50.0f},
                                                             {-250.0f, -150.0f},
                                                             {150.0f, -250.0f},
                                                             {-150.0f, 250.0f},
                                                             {100.0f, 100.0f},
                                                             {-250.0f, 150.0f}}};

// The helmets: in the corners of the two parks and the plaza, and far down quiet street ends
// (well short of the barriers at the walls). Heights are the surface there (park lawns and
// pavements stand on the kerb).
constexpr std::array<objectives::Point, 8> newcityItems = {{{140.0f, 0.12f, 60.0f},
                                                            {-240.0f, 0.12f, 60.0f},
                                                            {-44.0f, 0.0f, 44.0f},
                                                            {250.0f, 0.0f, -275.0f},
                                                            {-250.0f, 0.0f, 275.0f},
                                                            {-275.0f, 0.0f, 50.0f},
                                                            {275.0f, 0.0f, -150.0f},
                                                            {50.0f, 0.0f, 275.0f}}};

// Crates on the plaza and along the streets out of it, where a ride passes them.
constexpr std::array<objectives::Point, 6> newcityCrates = {{{-30.0f, 0.0f, -10.0f},
                                                             {30.0f, 0.0f, 40.0f},
                                                             {50.0f, 0.0f, 90.0f},
                                                             {-90.0f, 0.0f, 50.0f},
                                                             {150.0f, 0.0f, -100.0f},
                                                             {-150.0f, 0.0f, -120.0f}}};

// The market block: a paved square with stalls and two ramps, asleep until the bike rides in.
json marketBlock(const StreetGrid& g, eng::Random& rng) {
    const Area cell = g.cell(newcityMarketI, newcityMarketJ);
    const Area a = cell.inset(g.pavement, g.pavement, g.pavement, g.pavement);
    SquarePlan plan;
    plan.tile = 6.0f;
    plan.emblemAt = {a.x.mid(), 0.0f, a.z.mid()};
    plan.emblemRadius = 4.0f;
    plan.lampSpacing = 20.0f;
    json market = content::object("marketsquare", {0, 0, 0});
    market["active"] = false;
    json children = json::array({square("market paving", g, a, plan, rng)});
    const float y = g.surfaceY;
    // Rows of stalls: a counter and an awning on posts, in alternating colours.
    const std::array<const char*, 3> awnings = {"townawning1", "townawning2", "townawning3"};
    int k = 0;
    for (const float z : {a.z.lo + 14.0f, a.z.hi - 14.0f}) {
        for (float x = a.x.lo + 14.0f; x < a.x.hi - 12.0f; x += 12.0f) {
            Piece stall("stall", {x, y, z});
            stall.mesh().box({x, y + 0.5f, z}, {3.0f, 1.0f, 1.6f}, "townshop");
            for (const float px : {x - 1.4f, x + 1.4f})
                for (const float pz : {z - 0.9f, z + 0.9f}) stall.mesh().box({px, y + 1.2f, pz}, {0.08f, 2.4f, 0.08f}, "townlamppost");
            stall.mesh().box({x, y + 2.45f, z}, {3.3f, 0.12f, 2.2f}, awnings[static_cast<std::size_t>(k++ % 3)]);
            stall.solid({x, y + 0.5f, z}, {3.0f, 1.0f, 1.6f});
            children.push_back(stall.toJson());
        }
    }
    children.push_back(rampObject("market ramp east", {a.x.mid() + 12.0f, y, a.z.mid()}, 90.0f, {5.0f, 1.4f, 7.0f}, "townramp1"));
    children.push_back(rampObject("market ramp west", {a.x.mid() - 12.0f, y, a.z.mid()}, -90.0f, {5.0f, 1.4f, 7.0f}, "townramp2"));
    market["children"] = std::move(children);

    // The block's trigger spans the cell and its streets' near halves, higher than any jump.
    json block = content::object("cityparent1", {0, 0, 0});
    content::addComponent(block, "BoxCollider",
                          {{"isTrigger", true},
                           {"center", {cell.x.mid(), y + 10.0f, cell.z.mid()}},
                           {"size", {cell.x.hi - cell.x.lo + g.roadWidth, 20.0f, cell.z.hi - cell.z.lo + g.roadWidth}}});
    content::addComponent(block, "cityparent", json::object());
    block["children"] = json::array({std::move(market)});
    return block;
}

}  // namespace

std::vector<json> newcityObjectives(const StreetGrid& g, eng::Random& rng) {
    std::vector<json> out;
    for (std::size_t i = 0; i < goalSpots.size(); ++i)
        out.push_back(content::object("maalipaikka" + std::to_string(i + 1), {goalSpots[i][0], g.surfaceY, goalSpots[i][1]}));
    for (std::size_t i = 0; i < newcityItems.size(); ++i)
        out.push_back(objectives::hiddenItem(static_cast<int>(i) + 1, newcityItems[i]));
    for (std::size_t i = 0; i < newcityCrates.size(); ++i)
        out.push_back(objectives::crate(static_cast<int>(i) + 1, newcityCrates[i], 20.0f * static_cast<float>(i)));
    out.push_back(marketBlock(g, rng));
    return out;
}

json newcityGoalComponent() {
    json spots = json::array();
    for (std::size_t i = 0; i < goalSpots.size(); ++i) spots.push_back("newcity/maalipaikka" + std::to_string(i + 1));
    return {{"type", "citymaali"}, {"fields", {{"kohteet", std::move(spots)}}}};
}

std::vector<json> pelicityObjectives(const StreetGrid& g, int pondI, int pondJ, int parkI, int parkJ) {
    const Area square = g.squares[0];
    const Area market = g.squares[1];
    const Area pond = g.cell(pondI, pondJ);
    const Area park = g.cell(parkI, parkJ);
    const float y = g.surfaceY;
    const float lawn = y + g.kerb;
    std::vector<json> out;
    out.push_back(objectives::hiddenItem(9, {square.x.lo + 3.0f, y, square.z.lo + 3.0f}));
    out.push_back(objectives::hiddenItem(10, {pond.x.hi - 5.0f, lawn, pond.z.lo + 5.0f}));
    out.push_back(objectives::hiddenItem(11, {park.x.lo + 5.0f, lawn, park.z.hi - 5.0f}));
    out.push_back(objectives::hiddenItem(12, {market.x.hi - 3.0f, y, market.z.hi - 3.0f}));
    out.push_back(objectives::crate(1, {square.x.mid() + 10.0f, y, square.z.mid() - 6.0f}, 15.0f));
    out.push_back(objectives::crate(2, {square.x.lo + 14.0f, y, square.z.hi - 12.0f}, 0.0f));
    out.push_back(objectives::crate(3, {market.x.mid() - 10.0f, y, market.z.mid()}, 30.0f));
    return out;
}

}  // namespace kaasu
