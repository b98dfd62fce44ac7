// Map 9: a gas station by a country road. The road runs through the spawn in the bike's
// direction for 800 m each way; the station (canopy on pillars, pumps, shop) stands beside it.
#include "content/generators/course_generators.h"
#include "content/generators/course_modes.h"
#include "content/generators/course_pieces.h"
#include "engine/core/world.h"

namespace kaasu {

using nlohmann::json;
using namespace course;

namespace {

constexpr float roadHalfWidth = 6.0f;
constexpr float roadHalfLength = 800.0f;

void road(CourseBuilder& b, const Groups& g) {
    b.groundSlab("road", tag::street, paint::asphalt, {0.0f, 0.0f, 0.0f}, {roadHalfWidth * 2.0f, 1.0f, roadHalfLength * 2.0f});
    b.groundSlab("field", tag::grass, paint::grass, {0.0f, -0.05f, 0.0f}, {2400.0f, 1.0f, 2400.0f});
    // Edge lines and the dashed centre line, in one marking group of their own.
    const int marks = b.group("roadmarks", tag::none);
    for (const float x : {-roadHalfWidth + 0.4f, roadHalfWidth - 0.4f})
        b.box(marks, paint::white, {x, 0.006f, 0.0f}, {0.2f, 0.012f, roadHalfLength * 2.0f}, Vec3(0.0f), false);
    for (float z = -roadHalfLength + 6.0f; z < roadHalfLength; z += 12.0f)
        b.box(marks, paint::white, {0.0f, 0.006f, z}, {0.18f, 0.012f, 4.0f}, Vec3(0.0f), false);
    // Lamp posts on the station's side, power poles with their line on the other.
    for (float z = -roadHalfLength + 20.0f; z < roadHalfLength; z += 40.0f) {
        b.post(g.decor, paint::steel, {roadHalfWidth + 2.0f, 0.0f, z}, 0.1f, 8.0f, false, 6);
        b.box(g.decor, paint::steel, {roadHalfWidth + 0.9f, 7.9f, z}, {2.2f, 0.12f, 0.12f}, Vec3(0.0f), false);
        b.box(g.decor, paint::white, {roadHalfWidth - 0.1f, 7.75f, z}, {0.7f, 0.12f, 0.35f}, Vec3(0.0f), false);
    }
    for (float z = -roadHalfLength + 10.0f; z < roadHalfLength; z += 50.0f) {
        b.post(g.decor, paint::timber, {-roadHalfWidth - 8.0f, 0.0f, z}, 0.15f, 9.0f, false, 6);
        b.box(g.decor, paint::timber, {-roadHalfWidth - 8.0f, 8.6f, z}, {2.0f, 0.15f, 0.15f}, Vec3(0.0f), false);
        for (const float x : {-0.85f, 0.0f, 0.85f})
            b.box(g.decor, paint::black, {-roadHalfWidth - 8.0f + x, 8.5f, z + 25.0f}, {0.03f, 0.03f, 50.0f},
                  Vec3(0.0f), false);
    }
}

void canopy(CourseBuilder& b, const Groups& g, Vec3 centre) {
    // Roof, its red fascia, pillars on two pump islands, pumps in pairs.
    b.box(g.walls, paint::white, centre + Vec3(0.0f, 5.55f, 0.0f), {16.0f, 0.7f, 30.0f});
    for (const float s : {-1.0f, 1.0f}) {
        b.box(g.decor, paint::red, centre + Vec3(s * 8.05f, 5.55f, 0.0f), {0.12f, 0.9f, 30.2f}, Vec3(0.0f), false);
        b.box(g.decor, paint::red, centre + Vec3(0.0f, 5.55f, s * 15.05f), {16.2f, 0.9f, 0.12f}, Vec3(0.0f), false);
        b.box(g.decor, paint::yellow, centre + Vec3(s * 8.12f, 5.2f, 0.0f), {0.06f, 0.14f, 30.2f}, Vec3(0.0f), false);
    }
    b.box(g.decor, paint::white, centre + Vec3(0.0f, 5.18f, 0.0f), {15.0f, 0.04f, 29.0f}, Vec3(0.0f), false);
    for (const float x : {-6.0f, 6.0f}) {
        const Vec3 island = centre + Vec3(x, 0.0f, 0.0f);
        b.box(g.walls, paint::concrete, island + Vec3(0.0f, 0.1f, 0.0f), {1.6f, 0.2f, 26.0f});
        b.box(g.decor, paint::yellow, island + Vec3(0.0f, 0.1f, 13.02f), {1.6f, 0.2f, 0.06f}, Vec3(0.0f), false);
        b.box(g.decor, paint::yellow, island + Vec3(0.0f, 0.1f, -13.02f), {1.6f, 0.2f, 0.06f}, Vec3(0.0f), false);
        for (const float z : {-12.0f, 0.0f, 12.0f})
            b.box(g.obstacles, paint::white, island + Vec3(0.0f, 2.7f, z), {0.5f, 5.2f, 0.5f});
        for (const float z : {-6.0f, 6.0f}) {
            const Vec3 pump = island + Vec3(0.0f, 0.2f, z);
            b.box(g.obstacles, paint::red, pump + Vec3(0.0f, 0.85f, 0.0f), {0.7f, 1.7f, 1.1f});
            b.box(g.decor, paint::white, pump + Vec3(0.0f, 1.8f, 0.0f), {0.75f, 0.22f, 1.15f}, Vec3(0.0f), false);
            for (const float s : {-1.0f, 1.0f}) {
                b.box(g.decor, paint::black, pump + Vec3(s * 0.36f, 1.25f, 0.0f), {0.02f, 0.35f, 0.6f}, Vec3(0.0f), false);
                b.box(g.decor, paint::black, pump + Vec3(s * 0.4f, 0.8f, 0.35f), {0.08f, 0.5f, 0.08f}, Vec3(0.0f), false);
            }
        }
    }
}

void shop(CourseBuilder& b, const Groups& g, Vec3 front) {
    // `front` is the middle of the glass front, which faces the road (-x).
    const Vec3 c = front + Vec3(6.0f, 0.0f, 0.0f);
    b.box(g.walls, paint::white, c + Vec3(0.0f, 2.1f, 0.0f), {12.0f, 4.2f, 26.0f});
    b.box(g.decor, paint::concreteDark, c + Vec3(0.0f, 4.45f, 0.0f), {12.4f, 0.5f, 26.4f}, Vec3(0.0f), false);
    // The sign band over the front and the windows under it.
    b.box(g.decor, paint::red, front + Vec3(-0.1f, 3.65f, 0.0f), {0.2f, 0.9f, 24.0f}, Vec3(0.0f), false);
    b.box(g.decor, paint::yellow, front + Vec3(-0.22f, 3.65f, 0.0f), {0.05f, 0.35f, 9.0f}, Vec3(0.0f), false);
    for (float z = -10.5f; z <= 10.5f; z += 3.0f) {
        if (std::abs(z - 1.5f) < 0.1f) continue;   // the door goes there
        b.box(g.decor, paint::glass, front + Vec3(-0.03f, 1.6f, z), {0.06f, 2.2f, 2.7f}, Vec3(0.0f), false);
    }
    b.box(g.decor, paint::glass, front + Vec3(-0.03f, 1.2f, 1.5f), {0.08f, 2.4f, 2.0f}, Vec3(0.0f), false);
    b.box(g.decor, paint::steel, front + Vec3(-0.06f, 1.2f, 1.5f), {0.04f, 2.5f, 0.1f}, Vec3(0.0f), false);
    // Bins, an air point and parking bays on the forecourt beside the shop.
    for (const float z : {-13.8f, 15.2f}) b.post(g.walls, paint::green, front + Vec3(-1.2f, 0.0f, z), 0.3f, 1.0f, true, 10);
    b.box(g.walls, paint::blue, front + Vec3(-1.0f, 0.6f, -16.5f), {0.5f, 1.2f, 0.5f});
    for (int i = 0; i <= 5; ++i)
        b.box(g.decor, paint::white, front + Vec3(-2.8f, 0.006f, 17.0f + i * 3.0f), {5.0f, 0.012f, 0.15f}, Vec3(0.0f), false);
}

void priceSign(CourseBuilder& b, const Groups& g, Vec3 base) {
    b.box(g.walls, paint::concreteDark, base + Vec3(0.0f, 0.3f, 0.0f), {1.2f, 0.6f, 1.2f});
    b.box(g.walls, paint::steel, base + Vec3(0.0f, 4.0f, 0.0f), {0.4f, 7.0f, 0.4f});
    b.box(g.decor, paint::red, base + Vec3(0.0f, 7.3f, 0.0f), {0.4f, 1.6f, 3.2f}, Vec3(0.0f), false);
    b.box(g.decor, paint::white, base + Vec3(0.0f, 5.6f, 0.0f), {0.42f, 1.8f, 3.0f}, Vec3(0.0f), false);
    for (int i = 0; i < 3; ++i)
        b.box(g.decor, paint::black, base + Vec3(0.0f, 5.05f + i * 0.55f, 0.5f), {0.46f, 0.35f, 1.6f}, Vec3(0.0f), false);
}

void station(CourseBuilder& b, const Groups& g) {
    // The forecourt runs from the road's edge to behind the shop.
    b.groundSlab("forecourt", tag::street, paint::asphaltLight, {28.0f, 0.0f, 0.0f}, {44.0f, 1.0f, 76.0f});
    // Planted islands between road and forecourt, leaving an entry and an exit.
    for (const float z : {-25.0f, 25.0f}) {
        b.box(g.walls, paint::concrete, {8.0f, 0.08f, z}, {2.6f, 0.16f, 22.0f});
        b.box(g.decor, paint::grassDark, {8.0f, 0.17f, z}, {2.2f, 0.02f, 21.6f}, Vec3(0.0f), false);
        for (float k = -9.0f; k <= 9.0f; k += 3.0f)
            b.ball(g.decor, paint::leaf, {8.0f, 0.6f, z + k}, 0.7f, {1.0f, 0.8f, 1.0f});
    }
    canopy(b, g, {24.0f, 0.0f, 0.0f});
    shop(b, g, {38.0f, 0.0f, 0.0f});
    priceSign(b, g, {8.5f, 0.0f, -38.0f});
    // Arrows into and out of the station.
    for (const float z : {-6.0f, 6.0f})
        for (const float s : {-1.0f, 1.0f})
            b.box(g.decor, paint::white, {14.0f + s * 0.3f, 0.006f, z + 0.9f}, {0.25f, 0.012f, 1.4f},
                  {0.0f, s * 35.0f, 0.0f}, false);
}

void countryside(CourseBuilder& b, const Groups& g) {
    eng::Random random(9);
    const int trunks = b.group("trees", tag::obstacle);
    // Rows of trees along the fields on both sides, kept off the road and the station.
    for (int i = 0; i < 220; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float x = side * random.range(24.0f, 140.0f);
        const float z = random.range(-roadHalfLength + 20.0f, roadHalfLength - 20.0f);
        if (x > 0.0f && x < 70.0f && std::abs(z) < 60.0f) continue;
        tree(b, trunks, trunks, {x, -0.05f, z}, random.range(0, 3) == 0 ? 0 : 1, random.range(0.8f, 1.3f));
    }
    // A barn and a house across the road, a road sign each way.
    b.box(g.walls, paint::red, {-48.0f, 4.0f, 60.0f}, {14.0f, 8.0f, 22.0f});
    b.profile(g.decor, paint::black, Place{{-48.0f, 8.0f, 60.0f}, 90.0f}, {{-7.5f, 0.0f}, {7.5f, 0.0f}, {0.0f, 4.5f}}, 23.0f,
              false);
    b.box(g.walls, paint::yellow, {-40.0f, 2.5f, -70.0f}, {9.0f, 5.0f, 11.0f});
    b.profile(g.decor, paint::concreteDark, Place{{-40.0f, 5.0f, -70.0f}, 0.0f}, {{-6.0f, 0.0f}, {6.0f, 0.0f}, {0.0f, 3.2f}},
              9.6f, false);
    for (const float z : {-160.0f, 160.0f}) {
        const float x = z < 0.0f ? roadHalfWidth + 2.0f : -roadHalfWidth - 2.0f;
        b.post(g.decor, paint::steel, {x, 0.0f, z}, 0.05f, 2.4f, false, 6);
        b.box(g.decor, paint::blue, {x, 2.6f, z}, {0.08f, 1.1f, 1.6f}, Vec3(0.0f), false);
        b.box(g.decor, paint::white, {x, 2.7f, z}, {0.1f, 0.3f, 0.3f}, Vec3(0.0f), false);
    }
}

// The drag strip runs from the spawn down the road: a start line that re-arms the race whenever
// a bike appears on it, a chequered finish line a quarter mile (402 m) on, and the light tree.
constexpr float quarterMile = 402.0f;   // metres
constexpr float finishWidth = 80.0f;    // metres across the road: the finish counts off the tarmac too

json scenePoint(Vec3 v) { return json::array({v.x, v.y, v.z}); }

json uiImage(const std::string& name, Vec3 position, float size, const std::string& sprite) {
    return {{"name", name},
            {"position", scenePoint(position)},
            {"components",
             {{{"type", "UiRect"}, {"fields", {{"size", {size, size}}, {"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}}, {"pivot", {0.5, 1}}}}},
              {{"type", "UiImage"}, {"fields", {{"sprite", sprite}, {"color", {1, 1, 1, 1}}}}}}}};
}

// A trigger across the road whose scene event calls `operation` on "draglogic" when the bike
// comes in; `width` reaches over the verges, so a bike that wandered off the tarmac still
// crosses the line.
json lineTrigger(const std::string& name, float z, float width, const std::string& operation) {
    return {{"name", name},
            {"position", scenePoint({0.0f, 0.0f, z})},
            {"components",
             {{{"type", "BoxCollider"},
               {"fields", {{"isTrigger", true}, {"center", {0.0f, 2.0f, 0.0f}}, {"size", {width, 4.0f, 3.0f}}}}},
              {{"type", "TriggerEvent"},
               {"fields", {{"rootName", "mopo"}, {"onEnter", {{{"targetName", "draglogic"}, {"operation", operation}}}}}}}}}};
}

void dragStrip(CourseBuilder& b) {
    const int marks = b.group("dragmarks", tag::none);
    // The start line and the finish line's two rows of chequers.
    b.box(marks, paint::white, {0.0f, 0.008f, 1.2f}, {roadHalfWidth * 2.0f - 1.0f, 0.012f, 0.4f}, Vec3(0.0f), false);
    const int squares = 14;
    const float width = (roadHalfWidth * 2.0f - 1.0f) / squares;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < squares; ++i)
            b.box(marks, (i + row) % 2 ? paint::black : paint::white,
                  {-roadHalfWidth + 0.5f + width * (i + 0.5f), 0.008f, quarterMile + (row - 0.5f) * width},
                  {width, 0.012f, width}, Vec3(0.0f), false);
    // Finish gantry posts beside the road, so the line is seen from far off.
    const int posts = b.group("dragposts", tag::none);
    for (const float x : {-roadHalfWidth - 0.6f, roadHalfWidth + 0.6f})
        b.post(posts, paint::red, {x, 0.0f, quarterMile}, 0.15f, 4.5f, false, 8);

    b.object({{"name", "draglogic"},
               {"tag", "seisoja"},
               {"position", scenePoint(Vec3(0.0f))},
               {"components",
                {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}, {"volume", 0.8}}}},
                 {{"type", "draglogic"},
                  {"fields", {{"startsound1", "start_beep"}, {"startsound2", "start_go"},
                              {"valo0", "lamp_amber"}, {"valo1", "lamp_off"}, {"valo2", "lamp_green"}}}}}}});
    b.object(lineTrigger("dragstart", 0.0f, roadHalfWidth * 2.0f, "resettii"));
    b.object(lineTrigger("dragfinish", quarterMile, finishWidth, "itsemaaliin"));

    // The light tree at the top centre of the screen, with the bike's warning lamp beside it.
    json canvas = {{"name", "dragcanvas"},
                   {"position", scenePoint(Vec3(0.0f))},
                   {"components", {{{"type", "Canvas"}, {"fields", {{"referenceResolution", {1280, 720}}, {"matchWidthOrHeight", 0.5}}}}}}};
    canvas["children"] = {uiImage("startlights", {-70.0f, -215.0f, 0.0f}, 62.0f, "lamp_off"),
                          uiImage("startlights2", {0.0f, -215.0f, 0.0f}, 62.0f, "lamp_off"),
                          uiImage("startlights3", {70.0f, -215.0f, 0.0f}, 62.0f, "lamp_off"),
                          uiImage("warninglight", {140.0f, -230.0f, 0.0f}, 34.0f, "lamp_warning_on")};
    b.object(std::move(canvas));
}

}  // namespace

eng::GameObject& generateGasStation(eng::World& templates, const json& params, const std::string& name) {
    const std::string where = "content/resources/" + name + ".json";
    CourseBuilder b;
    const Groups g = standardGroups(b);
    road(b, g);
    station(b, g);
    countryside(b, g);
    dragStrip(b);
    const FramePose frame = rideFramePose(params, where);
    json set = b.build(name, frame);
    addCourseObjectives(set, frame, "gasstation");
    return b.load(templates, set, name);
}

}  // namespace kaasu
