#include "content/generators/town_traffic.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/generators/content_json.h"
#include "content/generators/town_country.h"

namespace kaasu::town {

using json = nlohmann::json;

namespace {

struct Point {
    float x = 0.0f;
    float z = 0.0f;
};

// A closed loop through `corners` (street centre lines, driven in that order), cut into
// `segments[i]` equal steps on side i and moved `lane` metres to the right of the way it is
// driven, so cars keep to their own side and meet oncoming ones on the other.
std::vector<Point> loop(const std::vector<Point>& corners, const std::vector<int>& segments, float lane) {
    std::vector<Point> out;
    const std::size_t n = corners.size();
    auto rightOf = [](Point a, Point b) {
        const float dx = b.x - a.x;
        const float dz = b.z - a.z;
        const float len = std::hypot(dx, dz);
        // Facing +z, right is +x (left-handed, y up), as the kerbside parking has it.
        return Point{dz / len, -dx / len};
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = corners[i];
        const Point b = corners[(i + 1) % n];
        const Point prev = corners[(i + n - 1) % n];
        const Point r = rightOf(a, b);
        const Point rPrev = rightOf(prev, a);
        // The corner point sits where both lanes meet.
        out.push_back({a.x + lane * (r.x + rPrev.x), a.z + lane * (r.z + rPrev.z)});
        for (int k = 1; k < segments[i]; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(segments[i]);
            out.push_back({a.x + (b.x - a.x) * t + lane * r.x, a.z + (b.z - a.z) * t + lane * r.z});
        }
    }
    return out;
}

json wayPoints(const char* prefix, const std::vector<Point>& points, float y) {
    json holder = content::object(std::string(prefix) + "s", {0, 0, 0});
    json children = json::array();
    for (std::size_t i = 0; i < points.size(); ++i)
        children.push_back(content::object(prefix + std::to_string(i + 1), {points[i].x, y, points[i].z}));
    holder["children"] = std::move(children);
    return holder;
}

float yawTowards(Point a, Point b) { return std::atan2(b.x - a.x, b.z - a.z) * 57.29578f; }

// A car of `resource` standing on way point `from` of its route, heading for the next.
json placedCar(const char* resource, int autoluku, const std::vector<Point>& route, int from, float y) {
    const std::size_t n = route.size();
    const Point a = route[static_cast<std::size_t>(from) % n];
    const Point b = route[static_cast<std::size_t>(from + 1) % n];
    json car = content::object("normalcar", {a.x, y, a.z}, {0.0f, yawTowards(a, b), 0.0f});
    car["instance"] = resource;
    car["overrides"] = {{"", {{"normalcar", {{"autoluku", autoluku}, {"monesko", (from + 1) % static_cast<int>(n)}}}}}};
    return car;
}

// A trigger box across a street with its spawn point (child 0) on a way point of the route.
json spawner(const std::string& name, Point at, const Point& size, const std::vector<Point>& route, int point,
             int tiet2, float y) {
    json s = content::object(name, {at.x, y, at.z});
    s["tag"] = "enemyspawner";
    content::addComponent(s, "BoxCollider", {{"isTrigger", true}, {"center", {0.0f, 1.5f, 0.0f}}, {"size", {size.x, 3.0f, size.z}}});
    content::addComponent(s, "enemyspawner",
                          {{"normalcar", {{"resource", "normalcar"}}},
                           {"normalcar2", {{"resource", "normalcar2"}}},
                           {"moneskonumero", (point + 1) % static_cast<int>(route.size())},
                           {"tiet2", tiet2}});
    const Point p = route[static_cast<std::size_t>(point)];
    s["children"] = json::array({content::object("spawnpoint", {p.x - at.x, 0.0f, p.z - at.z})});
    return s;
}

// A police trigger across a street (tag "enemyspawner2") with its spawn point, child 0, at
// `point`: `once` 1 for a trigger that spawns one car and goes, 0 for one that re-arms.
json policeSpawner(const std::string& name, Point at, const Point& size, Point point, int once, float y) {
    json s = content::object(name, {at.x, y, at.z});
    s["tag"] = "enemyspawner2";
    content::addComponent(s, "BoxCollider", {{"isTrigger", true}, {"center", {0.0f, 1.5f, 0.0f}}, {"size", {size.x, 3.0f, size.z}}});
    content::addComponent(s, "policespawner", {{"objecttospawn", {{"resource", "policecar"}}}, {"spawnonlyonetime", once}});
    s["children"] = json::array({content::object("spawnpoint", {point.x - at.x, 0.0f, point.z - at.z})});
    return s;
}

// A lane car of `resource` at world x `x` in the lane `lane` metres off the avenue's centre
// line (+ the westbound side), its x axis along its driving axis.
json laneCarAt(const char* resource, const char* role, float x, float z, float y) {
    // `car` drives along +x of its own, `car2`/`car2b` along -x: turned so each goes its way.
    const bool westbound = std::string(role) != "car2b";
    const bool forwards = std::string(role) == "car";
    const float yaw = (westbound == forwards) ? 180.0f : 0.0f;
    json car = content::object(role, {x, y, z}, {0.0f, yaw, 0.0f});
    car["instance"] = resource;
    return car;
}

// The avenue's four lanes, carried out through the gates onto the country road: the oncoming
// `car`s in the westbound inner lane, a `car2` in the westbound outer lane, the `car2b`s in both
// eastbound lanes. Each lane holds one class, so cars of a lane move at one speed and never meet;
// those sharing a lane start far apart and are recycled by the same rule, so they stay apart.
std::vector<json> laneTraffic(float avenueZ, float y) {
    constexpr float inner = 1.5f;    // metres from the centre line
    constexpr float outer = 4.4f;
    return {laneCarAt("lanecar", "car", 260.0f, avenueZ + inner, y),
            laneCarAt("lanecar2", "car", 560.0f, avenueZ + inner, y),
            laneCarAt("lanecar3", "car2", -120.0f, avenueZ + outer, y),
            laneCarAt("lanecar4", "car2b", -210.0f, avenueZ - outer, y),
            laneCarAt("lanecar5", "car2b", 70.0f, avenueZ - inner, y)};
}

// The decorative cars by the country road: two cars driving round the east car park, a show car
// on its plinth, and the car group the west road's trigger places in the lay-by.
std::vector<json> showCars(const CountryPlaces& p) {
    json park = content::object("car park loop", p.carParkMiddle);
    json first = content::object("animcar", {0, 0, 0});
    first["instance"] = "animcar";
    json second = content::object("animcar", {0, 0, 0});
    second["instance"] = "animcar2";
    second["overrides"] = {{"", {{"animcar", {{"animationstartposition", 0.5f}}}}}};
    park["children"] = json::array({first, second});

    json show = content::object("show car", p.showCar);
    show["instance"] = "showcar";

    // Both face along the road (towards the tunnel, towards the town): only their positions count.
    json place = content::object("carplace", p.layBy, {0.0f, 270.0f, 0.0f});
    json tunnel = content::object("tunneliin", {p.triggerX, p.layBy[1], p.layBy[2] + 14.0f}, {0.0f, 90.0f, 0.0f});
    content::addComponent(tunnel, "BoxCollider", {{"isTrigger", true}, {"center", {0.0f, 1.5f, 0.0f}}, {"size", {48.0f, 3.0f, 4.0f}}});
    content::addComponent(tunnel, "tunneliin", {{"autot", {{"resource", "autot"}}}});
    content::addComponent(tunnel, "TriggerEvent",
                          {{"rootName", "mopo"}, {"onlyFirst", true}, {"onEnter", {{"targetName", "tunneliin"}, {"operation", "hitnow"}}}});
    return {park, show, place, tunnel};
}

}  // namespace

json newcityTraffic(const StreetGrid& g, const CountryPlaces& places, float avenueZ) {
    const float lane = g.roadWidth * 0.25f;
    const float y = g.surfaceY;
    // Route a: the two southern avenues and the streets between them at the walls' ends.
    const std::vector<Point> a = loop({{-250, -250}, {-250, -150}, {250, -150}, {250, -250}}, {2, 11, 2, 10}, lane);
    // Routes b and c: the east and the west side north of the avenue the lane traffic uses.
    const std::vector<Point> b = loop({{150, 50}, {150, 250}, {250, 250}, {250, 50}}, {6, 2, 6, 3}, lane);
    const std::vector<Point> c = loop({{-250, 50}, {-250, 250}, {-150, 250}, {-150, 50}}, {6, 2, 6, 3}, lane);

    json children = json::array({wayPoints("carpointa", a, y), wayPoints("carpointb", b, y), wayPoints("carpointc", c, y)});
    // Eight cars spread over the routes; the kinds alternate so the streets do not look cloned.
    children.push_back(placedCar("normalcar", 0, a, 0, y));
    children.push_back(placedCar("normalcar2", 0, a, 6, y));
    children.push_back(placedCar("normalcar3", 0, a, 13, y));
    children.push_back(placedCar("normalcar", 0, a, 19, y));
    children.push_back(placedCar("normalcar3", 2, b, 1, y));
    children.push_back(placedCar("normalcar", 2, b, 10, y));
    children.push_back(placedCar("normalcar2", 3, c, 2, y));
    children.push_back(placedCar("normalcar3", 3, c, 10, y));
    // Spawn triggers on the streets out of the plaza to the south, the east and the west; each
    // starts its car a block away on the route it serves.
    children.push_back(spawner("enemyspawner a", {0.0f, -50.0f}, {4.0f, g.roadWidth}, a, 6, 0, y));
    children.push_back(spawner("enemyspawner b", {50.0f, -20.0f}, {g.roadWidth, 4.0f}, b, 3, 1, y));
    children.push_back(spawner("enemyspawner c", {-50.0f, 20.0f}, {g.roadWidth, 4.0f}, c, 14, 2, y));
    // Police triggers off the spawn's way out: on the west street north of the plaza (once), its
    // car waiting two blocks up the street, and on the northern avenue (again and again), its
    // car coming from a block behind.
    children.push_back(policeSpawner("policespawner once", {-150.0f, 100.0f}, {g.roadWidth, 4.0f}, {-150.0f + lane, 230.0f}, 1, y));
    children.push_back(policeSpawner("policespawner again", {100.0f, 150.0f}, {4.0f, g.roadWidth}, {-20.0f, 150.0f - lane}, 0, y));
    for (json& o : laneTraffic(avenueZ, y)) children.push_back(std::move(o));
    for (json& o : showCars(places)) children.push_back(std::move(o));
    json root = content::object("traffic", {0, 0, 0});
    root["children"] = std::move(children);
    return root;
}

}  // namespace kaasu::town
