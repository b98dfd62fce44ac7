#include "content/generators/course_pieces.h"

#include <cmath>
#include <string_view>

namespace kaasu::course {

namespace {
constexpr float degToRad = 3.14159265358979f / 180.0f;
}

Groups standardGroups(CourseBuilder& b) {
    Groups g;
    g.ramps = b.group("ramps", tag::ramp);
    g.obstacles = b.group("obstacles", tag::obstacle);
    g.walls = b.group("walls", tag::none);
    g.decor = b.group("decor", tag::none);
    g.lava = b.group("lava", tag::lava);
    return g;
}

// For a 1 m lip on a 4 m slope the band's centre is 3.75 m ahead and 0.9495 m up: 0.9375 m of
// slope plus 12 mm. Half the band's 2 cm thickness is 10 mm, so its underside clears the slope
// instead of fighting with it.
void lipStripe(CourseBuilder& b, int group, const Place& p, float width, float height, float length) {
    // A yellow band laid on the slope just below the lip, so the edge reads from the run-in.
    const float angle = std::atan2(height, length) / degToRad;
    // Half the band's 0.5 m length, so its upper end stops just short of the lip.
    const float back = 0.25f;
    b.box(group, paint::yellow, p.point(0.0f, height - back * height / length + 0.012f, length - back),
          {width * 0.98f, 0.02f, 0.5f}, {-angle, p.yaw, 0.0f}, false);
}

// The angle is in degrees and must lie above 0 and below 90, since the length comes from its
// tangent: 1.4 m high at 20 degrees is about 3.85 m long.
float kicker(CourseBuilder& b, int group, const Place& p, float width, float height, float angle, const Paint& paint) {
    const float length = height / std::tan(angle * degToRad);
    b.wedge(group, paint, p.at, p.yaw, width, height, length);
    lipStripe(b, group, p, width, height, length);
    return length;
}

// The gap runs from the lip to the deck's front edge and is left empty, so the caller lays
// whatever is under it. With height 1, angle 16, gap 3, deck 8 and down 3.49 the piece ends about
// 17.97 m ahead.
float gapJump(CourseBuilder& b, int group, const Place& p, const JumpSize& j) {
    const float up = kicker(b, group, p, j.width, j.height, j.angle, j.paint);
    const float deckStart = up + j.gap;
    b.box(group, j.deckPaint, p.point(0.0f, j.height * 0.5f, deckStart + j.deck * 0.5f), {j.width, j.height, j.deck},
          {0.0f, p.yaw, 0.0f});
    // Stripes along the deck's front edge, where a short landing hits.
    b.box(group, paint::yellow, p.point(0.0f, j.height + 0.006f, deckStart + 0.3f), {j.width * 0.98f, 0.012f, 0.5f},
          {0.0f, p.yaw, 0.0f}, false);
    const float end = deckStart + j.deck + j.down;
    // A wedge climbs along its heading from its low edge, so the way down starts at the far end
    // and is turned round to climb back to the deck.
    b.wedge(group, j.paint, p.point(0.0f, 0.0f, end), p.yaw + 180.0f, j.width, j.height, j.down);
    return end;
}

float tabletop(CourseBuilder& b, int group, const Place& p, float width, float height, float up, float table,
               float down, const Paint& paint) {
    b.wedge(group, paint, p.at, p.yaw, width, height, up);
    // Plywood tables get a timber top; earth and steel ones are all of a piece.
    const Paint& top = std::string_view(paint.name) == paint::plywood.name ? paint::timber : paint;
    b.box(group, top, p.point(0.0f, height * 0.5f, up + table * 0.5f), {width, height, table}, {0.0f, p.yaw, 0.0f});
    const float end = up + table + down;
    b.wedge(group, paint, p.point(0.0f, 0.0f, end), p.yaw + 180.0f, width, height, down);
    return end;
}

// The two wedges meet back to back at `up`, leaving a sharp crest with no flat top.
float roller(CourseBuilder& b, int group, const Place& p, float width, float height, float up, float down,
             const Paint& paint) {
    b.wedge(group, paint, p.at, p.yaw, width, height, up);
    b.wedge(group, paint, p.point(0.0f, 0.0f, up + down), p.yaw + 180.0f, width, height, down);
    return up + down;
}

// The outline is x ahead and y up, along a circle centred `radius` above the start, so the ride
// begins level with the ground. Radius 2 and maxAngle 60 put the lip 1.73 m ahead and 1 m up; past
// 90 degrees the curve would lean back over the rider.
void quarterPipe(CourseBuilder& b, int group, const Place& p, float width, float radius, float maxAngle, float deck,
                 const Paint& paint) {
    std::vector<Vec2> outline;
    constexpr int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        const float t = maxAngle * degToRad * static_cast<float>(i) / steps;
        outline.push_back({radius * std::sin(t), radius * (1.0f - std::cos(t))});
    }
    // A copy, not a reference: the push_backs below may move the vector's storage, and the coping
    // needs the lip after the outline has been moved away.
    const Vec2 top = outline.back();
    outline.push_back({top.x + deck, top.y});
    outline.push_back({top.x + deck, 0.0f});
    b.profile(group, paint, p, std::move(outline), width);
    // A steel coping along the lip: a cylinder laid across the heading.
    eng::MeshShape coping;
    coping.shape = "cylinder";
    coping.radius = 0.08f;
    coping.height = width;
    coping.segments = 8;
    b.shape(group, paint::steel, std::move(coping), p.point(0.0f, top.y, top.x), {0.0f, p.yaw, 90.0f}, false);
}

void cratePyramid(CourseBuilder& b, const Place& p, int rows, float size) {
    for (int r = 0; r < rows; ++r) {
        const int n = rows - r;
        for (int i = 0; i < n; ++i) {
            // Centres the row on the place: four crates of size 1 stand at -1.53, -0.51, 0.51 and
            // 1.53. The next row has one fewer, which shifts it half a step onto the joints.
            const float x = (static_cast<float>(i) - (n - 1) * 0.5f) * (size + 0.02f);
            b.crate(p.point(x, size * (r + 0.5f) + 0.01f, 0.0f), size, p.yaw);
        }
    }
}

void crateWall(CourseBuilder& b, const Place& p, int across, int high, float size) {
    // Laid like bricks: each course one crate shorter than the one below, each crate on two.
    for (int r = 0; r < high; ++r) {
        // Falls to zero once r reaches `across`, so a larger `high` adds no more crates.
        const int n = across - r;
        for (int i = 0; i < n; ++i) {
            const float x = (static_cast<float>(i) - (n - 1) * 0.5f) * (size + 0.02f);
            b.crate(p.point(x, size * (r + 0.5f) + 0.01f, 0.0f), size, p.yaw);
        }
    }
}

// The place is the near end of the run, not its middle; to centre a barrier on a point, start it
// half a length back.
void jerseyBarrier(CourseBuilder& b, int group, const Place& p, float length) {
    // The profile across the barrier, extruded along its run.
    const Place across{p.point(0.0f, 0.0f, length * 0.5f), p.yaw + 90.0f};
    b.profile(group, paint::concrete, across, {{-0.3f, 0.0f}, {0.3f, 0.0f}, {0.12f, 0.85f}, {-0.12f, 0.85f}}, length);
}

void barrel(CourseBuilder& b, int group, Vec3 base) {
    b.post(group, paint::red, base, 0.3f, 0.9f, true, 12);
    // 5 mm wider than the barrel, so the band shows outside the red.
    b.post(group, paint::white, base + Vec3(0.0f, 0.55f, 0.0f), 0.305f, 0.15f, false, 12);
}

void tyreStack(CourseBuilder& b, int group, Vec3 base, int tyres) {
    for (int i = 0; i < tyres; ++i) b.post(group, paint::black, base + Vec3(0.0f, i * 0.26f, 0.0f), 0.36f, 0.25f, true, 10);
}

void container(CourseBuilder& b, int group, int decorGroup, const Place& p, float length, const Paint& paint) {
    constexpr float width = 2.44f;
    constexpr float height = 2.6f;
    b.box(group, paint, p.point(0.0f, height * 0.5f, length * 0.5f), {width, height, length}, {0.0f, p.yaw, 0.0f});
    // Ribs along the sides and the doors' dark frame at the near end.
    const int ribs = static_cast<int>(length / 2.0f);
    // The end positions are skipped: 6 m gives ribs at 2 and 4 m, and under 4 m there are none.
    for (int i = 1; i < ribs; ++i) {
        const float z = length * static_cast<float>(i) / ribs;
        b.box(decorGroup, paint, p.point(0.0f, height * 0.5f, z), {width + 0.06f, height - 0.1f, 0.12f},
              {0.0f, p.yaw, 0.0f}, false);
    }
    b.box(decorGroup, paint::black, p.point(0.0f, height * 0.5f, -0.02f), {width - 0.2f, height - 0.2f, 0.06f},
          {0.0f, p.yaw, 0.0f}, false);
}

void tree(CourseBuilder& b, int trunkGroup, int crownGroup, Vec3 base, int kind, float scale) {
    if (kind == 0) {
        b.post(trunkGroup, paint::bark, base, 0.22f * scale, 2.6f * scale, true, 6);
        b.ball(crownGroup, paint::fir, base + Vec3(0.0f, 5.2f * scale, 0.0f), 1.9f * scale, {1.0f, 2.1f, 1.0f});
        b.ball(crownGroup, paint::fir, base + Vec3(0.0f, 9.0f * scale, 0.0f), 1.0f * scale, {1.0f, 1.9f, 1.0f});
    } else {
        b.post(trunkGroup, paint::bark, base, 0.3f * scale, 3.6f * scale, true, 6);
        b.ball(crownGroup, paint::leaf, base + Vec3(0.0f, 5.6f * scale, 0.0f), 2.6f * scale, {1.0f, 0.85f, 1.0f});
        b.ball(crownGroup, paint::leaf, base + Vec3(1.3f * scale, 6.6f * scale, 0.6f * scale), 1.8f * scale);
        b.ball(crownGroup, paint::leaf, base + Vec3(-1.1f * scale, 6.3f * scale, -0.9f * scale), 1.7f * scale);
    }
}

void lavaPool(CourseBuilder& b, int group, Vec3 centre, Vec3 size, float yaw) {
    b.box(group, paint::lava, centre, size, {0.0f, yaw, 0.0f});
    // The trigger reaches 0.6 m over the surface: it holds the body of a bike standing in the
    // lava (whose box starts about 0.3 m over its wheels' contact) and stays under one riding a
    // bridge or flying a gap over it (0.5 m and more over the surface, plus that 0.3 m).
    constexpr float height = 0.6f;
    const Vec3 surface = centre + Vec3(0.0f, size.y * 0.5f, 0.0f);
    b.triggerVolume("lavatrigger", tag::lava, surface + Vec3(0.0f, height * 0.5f, 0.0f), {size.x, height, size.z}, yaw);
}

// The cloth hangs towards world +x whatever the course's heading, as no yaw is taken.
void flag(CourseBuilder& b, int group, Vec3 base, const Paint& paint) {
    b.post(group, paint::white, base, 0.04f, 3.2f, false, 6);
    b.box(group, paint, base + Vec3(0.35f, 2.85f, 0.0f), {0.7f, 0.5f, 0.03f}, Vec3(0.0f), false);
}

void forestRing(CourseBuilder& b, int trunkGroup, int crownGroup, eng::Random& random, float x0, float x1, float z0,
                float z1, float depth, int count) {
    for (int i = 0; i < count; ++i) {
        // A point in the outer rectangle that is outside the inner one.
        Vec3 at{0.0f};
        for (int tries = 0; tries < 20; ++tries) {
            at = {random.range(x0 - depth, x1 + depth), 0.0f, random.range(z0 - depth, z1 + depth)};
            if (at.x < x0 || at.x > x1 || at.z < z0 || at.z > z1) break;
        }
        // All 20 tries may land in the clearing, likelier the smaller `depth` is beside it. That
        // tree is then dropped, so `count` is an upper limit.
        if (at.x >= x0 && at.x <= x1 && at.z >= z0 && at.z <= z1) continue;
        tree(b, trunkGroup, crownGroup, at, random.range(0, 3) == 0 ? 1 : 0, random.range(0.8f, 1.3f));
    }
}

}  // namespace kaasu::course
