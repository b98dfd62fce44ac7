// The daily ride's four short courses, laid on map 0's runway (the clear straight ahead of the
// spawn, in the ride frame: x right, z ahead): a line of kickers, a gap jump, a cone slalom and a
// painted wheelie lane. The daily event switches one on; they carry no triggers, so no game mode
// reacts to them.
#include "content/generators/course_generators.h"
#include "content/generators/course_pieces.h"
#include "engine/scene/content_loader.h"

namespace kaasu {

using nlohmann::json;
using namespace course;

namespace {

// Paint on the ground: a flat box 1 cm proud, no collider.
void stripe(CourseBuilder& b, int decor, const Paint& paint, Vec3 centre, float width, float length) {
    b.box(decor, paint, centre + Vec3(0.0f, 0.01f, 0.0f), {width, 0.012f, length}, Vec3(0.0f), false);
}

// A traffic cone: paint only, a rider rides through it.
void cone(CourseBuilder& b, int decor, Vec3 base) {
    b.post(decor, paint::orange, base, 0.2f, 0.12f, false, 8);
    b.post(decor, paint::orange, base + Vec3(0.0f, 0.12f, 0.0f), 0.12f, 0.4f, false, 8);
    b.post(decor, paint::white, base + Vec3(0.0f, 0.3f, 0.0f), 0.125f, 0.1f, false, 8);
}

void kickerLine(CourseBuilder& b, const Groups& g) {
    const float heights[] = {0.8f, 1.2f, 1.6f};
    for (int i = 0; i < 3; ++i) {
        const Place at{{0.0f, 0.0f, 25.0f + 28.0f * i}};
        kicker(b, g.ramps, at, 4.0f, heights[i], 14.0f + 3.0f * i, i == 1 ? paint::red : paint::plywood);
    }
}

void gapLine(CourseBuilder& b, const Groups& g) {
    // Far enough on for the run-up to carry a small bike over.
    gapJump(b, g.ramps, Place{{0.0f, 0.0f, 50.0f}},
            {.width = 6.0f, .height = 1.4f, .angle = 18.0f, .gap = 5.0f, .deck = 8.0f, .down = 9.0f,
             .paint = paint::blue, .deckPaint = paint::timber});
}

void slalom(CourseBuilder& b, const Groups& g) {
    for (int i = 0; i < 11; ++i) cone(b, g.decor, {i % 2 ? 2.0f : -2.0f, 0.0f, 15.0f + 8.0f * i});
    stripe(b, g.decor, paint::orange, {0.0f, 0.0f, 105.0f}, 8.0f, 0.5f);
}

void wheelieLane(CourseBuilder& b, const Groups& g) {
    stripe(b, g.decor, paint::zoneWheelie, {0.0f, 0.0f, 55.0f}, 2.2f, 80.0f);
    for (const float x : {-1.4f, 1.4f}) stripe(b, g.decor, paint::white, {x, 0.0f, 55.0f}, 0.2f, 80.0f);
    for (const float z : {15.0f, 95.0f}) stripe(b, g.decor, paint::white, {0.0f, 0.0f, z}, 3.0f, 0.4f);
}

}  // namespace

eng::GameObject& generateDailyRide(eng::World& templates, const json& params, const std::string& name) {
    const std::string where = "content/resources/" + name + ".json";
    const int variant = params.value("variant", -1);
    CourseBuilder b;
    const Groups g = standardGroups(b);
    switch (variant) {
    case 0: kickerLine(b, g); break;
    case 1: gapLine(b, g); break;
    case 2: slalom(b, g); break;
    case 3: wheelieLane(b, g); break;
    default: throw eng::ContentError(where + ": /params/variant: expected 0, 1, 2 or 3");
    }
    return b.load(templates, b.build(name, FramePose{}), name);
}

}  // namespace kaasu
