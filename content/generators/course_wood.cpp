// The wood tracks (maps 2, 4, 5 and 6): a closed ribbon of dirt or asphalt through a forest, with
// banked berms where it turns tightly and small jumps on its straights, on a field of grass.
//
// The ribbon follows a closed spline through hand-placed points. Every track starts with the
// same straight: the spawn stands on it and the first 120 m ahead are straight and flat.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/generators/course_generators.h"
#include "content/generators/course_modes.h"
#include "content/generators/course_pieces.h"
#include "content/generators/world_people.h"
#include "engine/core/world.h"
#include "engine/render/mesh_data.h"

namespace kaasu {

using nlohmann::json;
using namespace course;

namespace {

constexpr float pi = 3.14159265358979f;
constexpr float sampleSpacing = 2.0f;   // metres between ribbon cross-sections
constexpr float grassTop = -0.05f;      // the field, a little under the ribbon's edges
constexpr float skirtFoot = -0.3f;      // where the ribbon's sides end, under the grass

enum class Bump { Table, Roller, Kicker, Whoops };

struct TrackStyle {
    const char* surfaceTag = tag::grass;
    Paint surface = paint::dirt;
    Paint bank = paint::dirtDark;
    float width = 9.0f;          // metres
    float maxBank = 16.0f;       // degrees at the tightest turns
    std::vector<Bump> bumps;     // placed in turn on the straights
    std::vector<Vec2> loop;      // spline points after the common straight, in order
    int trees = 560;
    std::uint64_t seed = 1;
    bool farmyard = false;       // a pig farm beside the start straight
};

// The farm beside the start straight, and the gate on the straight that brings its pigs out.
constexpr std::array<float, 3> farmyardAt{-30.0f, grassTop, 60.0f};
constexpr std::array<float, 3> farmgateAt{0.0f, 1.0f, 25.0f};

// The straight every track starts with: the spawn at z 0, straight from -30 to 120.
const std::vector<Vec2> startStraight = {{0, -60}, {0, -30}, {0, 0}, {0, 30}, {0, 60}, {0, 90}, {0, 120}, {0, 140}};

TrackStyle styleOf(int variant, const std::string& where) {
    TrackStyle s;
    switch (variant) {
    case 1:   // dirt: a flowing loop with an S through the middle
        s.bumps = {Bump::Table, Bump::Roller, Bump::Kicker, Bump::Table, Bump::Whoops};
        s.loop = {{18, 172}, {55, 190}, {95, 178}, {118, 140}, {108, 100}, {78, 78}, {66, 45},
                  {82, 10},  {112, -18}, {118, -60}, {92, -98}, {50, -112}, {15, -98}};
        s.seed = 11;
        s.farmyard = true;
        break;
    case 2:   // asphalt: technical, with a hairpin
        s.surfaceTag = tag::street;
        s.surface = paint::asphalt;
        s.bank = paint::grassDark;
        s.width = 10.0f;
        s.maxBank = 10.0f;
        s.bumps = {Bump::Roller, Bump::Roller, Bump::Table};
        s.loop = {{-12, 172}, {-42, 188}, {-75, 178}, {-88, 148}, {-72, 118}, {-55, 92}, {-66, 62},
                  {-100, 52}, {-132, 72}, {-162, 52}, {-165, 10}, {-135, -18}, {-95, -14}, {-62, -36},
                  {-52, -78}, {-30, -104}, {-8, -96}};
        s.seed = 12;
        break;
    case 3:   // dirt: along the top, then a zigzag of steep berms back down the far side
        s.width = 8.0f;
        s.maxBank = 20.0f;
        s.bumps = {Bump::Whoops, Bump::Kicker, Bump::Table, Bump::Roller, Bump::Kicker, Bump::Whoops, Bump::Table};
        s.loop = {{20, 170},  {60, 186},  {110, 186}, {160, 176}, {200, 150}, {214, 110}, {190, 80},
                  {155, 80},  {135, 55},  {150, 20},  {185, 5},   {200, -30}, {182, -70}, {142, -86},
                  {112, -62}, {86, -72},  {70, -105}, {40, -124}, {12, -100}};
        s.trees = 620;
        s.seed = 13;
        break;
    case 4:   // asphalt: wide and fast, a long back straight and a chicane on the way home
        s.surfaceTag = tag::street;
        s.surface = paint::asphaltLight;
        s.bank = paint::grassDark;
        s.width = 12.0f;
        s.maxBank = 14.0f;
        s.bumps = {Bump::Table, Bump::Table, Bump::Roller, Bump::Table};
        s.loop = {{-18, 175},  {-55, 198},  {-105, 200}, {-150, 190}, {-185, 165}, {-200, 120},
                  {-203, 60},  {-200, 0},   {-195, -60}, {-175, -100}, {-135, -118}, {-100, -106},
                  {-78, -124}, {-52, -134}, {-24, -112}};
        s.trees = 600;
        s.seed = 14;
        break;
    default:
        throw eng::ContentError(where + ": /params/variant: expected 1, 2, 3 or 4");
    }
    return s;
}

// Centripetal Catmull-Rom through a closed list of points, sampled every `spacing` metres.
std::vector<Vec2> closedSpline(const std::vector<Vec2>& points, float spacing) {
    const size_t n = points.size();
    std::vector<Vec2> dense;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p0 = points[(i + n - 1) % n], p1 = points[i], p2 = points[(i + 1) % n], p3 = points[(i + 2) % n];
        auto knot = [](float t, Vec2 a, Vec2 b) { return t + std::sqrt(glm::length(b - a)); };
        const float t0 = 0.0f, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
        constexpr int steps = 48;
        for (int k = 0; k < steps; ++k) {
            const float t = t1 + (t2 - t1) * static_cast<float>(k) / steps;
            const Vec2 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
            const Vec2 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
            const Vec2 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
            const Vec2 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
            const Vec2 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
            dense.push_back(b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1)));
        }
    }
    // Even spacing along the curve.
    float total = 0.0f;
    for (size_t i = 0; i < dense.size(); ++i) total += glm::length(dense[(i + 1) % dense.size()] - dense[i]);
    const int count = static_cast<int>(std::round(total / spacing));
    const float step = total / static_cast<float>(count);
    std::vector<Vec2> out;
    float along = 0.0f;
    float next = 0.0f;
    for (size_t i = 0; i < dense.size() && static_cast<int>(out.size()) < count; ++i) {
        const Vec2 a = dense[i], b = dense[(i + 1) % dense.size()];
        const float len = glm::length(b - a);
        while (next <= along + len && static_cast<int>(out.size()) < count) {
            out.push_back(a + (b - a) * ((next - along) / len));
            next += step;
        }
        along += len;
    }
    return out;
}

float smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Length and height (metres) of a bump at `u` metres from its start.
float bumpLength(Bump b) {
    switch (b) {
    case Bump::Table: return 26.0f;
    case Bump::Roller: return 12.0f;
    case Bump::Kicker: return 17.0f;
    case Bump::Whoops: return 28.0f;
    }
    return 0.0f;
}
float bumpHeight(Bump b, float u) {
    switch (b) {
    case Bump::Table:   // up 8, table 8, down 10
        if (u < 8.0f) return 1.4f * smooth01(u / 8.0f);
        if (u < 16.0f) return 1.4f;
        return 1.4f * (1.0f - smooth01((u - 16.0f) / 10.0f));
    case Bump::Roller: return 0.9f * 0.5f * (1.0f - std::cos(2.0f * pi * u / 12.0f));
    case Bump::Kicker:   // a face steepening to the lip, then a long landing
        if (u < 6.0f) return 1.2f * std::pow(u / 6.0f, 1.6f);
        return 1.2f * (1.0f - smooth01((u - 6.0f) / 11.0f));
    case Bump::Whoops: return 0.55f * 0.5f * (1.0f - std::cos(2.0f * pi * u / 7.0f));
    }
    return 0.0f;
}

struct Ribbon {
    std::vector<Vec2> centre;
    std::vector<Vec2> right;     // unit, to the rider's right
    std::vector<float> height;   // of the centre line's low edge
    std::vector<float> bank;     // degrees; positive raises the right edge
    int spawn = 0;               // the cross-section nearest the spawn
};

int wrap(int i, int n) { return ((i % n) + n) % n; }

Ribbon layOut(const TrackStyle& style, const std::string& where) {
    std::vector<Vec2> points = startStraight;
    points.insert(points.end(), style.loop.begin(), style.loop.end());
    Ribbon r;
    r.centre = closedSpline(points, sampleSpacing);
    const int n = static_cast<int>(r.centre.size());
    r.right.resize(n);
    std::vector<float> curvature(n);
    for (int i = 0; i < n; ++i) {
        const Vec2 back = r.centre[i] - r.centre[wrap(i - 1, n)];
        const Vec2 ahead = r.centre[wrap(i + 1, n)] - r.centre[i];
        const Vec2 d = glm::normalize(back + ahead);
        r.right[i] = {d.y, -d.x};
        // Turning per metre; positive turns left (the right edge is the outside).
        const float cross = back.x * ahead.y - back.y * ahead.x;
        const float turn = std::atan2(cross, glm::dot(back, ahead));
        curvature[i] = turn / sampleSpacing;
    }
    // Curvature and bank averaged over about 20 m, so berms build up and run out smoothly.
    auto average = [n](const std::vector<float>& v, int half) {
        std::vector<float> out(n);
        for (int i = 0; i < n; ++i) {
            float sum = 0.0f;
            for (int k = -half; k <= half; ++k) sum += v[wrap(i + k, n)];
            out[i] = sum / static_cast<float>(2 * half + 1);
        }
        return out;
    };
    const std::vector<float> k = average(curvature, 4);
    std::vector<float> bank(n);
    for (int i = 0; i < n; ++i)
        bank[i] = style.maxBank * smooth01((std::abs(k[i]) - 1.0f / 70.0f) / (1.0f / 24.0f - 1.0f / 70.0f)) *
                  (k[i] > 0.0f ? 1.0f : -1.0f);
    r.bank = average(bank, 5);

    r.spawn = 0;
    for (int i = 1; i < n; ++i)
        if (glm::length(r.centre[i]) < glm::length(r.centre[r.spawn])) r.spawn = i;

    // Bumps on straight stretches, never in the spawn's run-out or just behind it.
    r.height.assign(n, 0.0f);
    const int runOut = static_cast<int>(130.0f / sampleSpacing);
    const int behind = static_cast<int>(30.0f / sampleSpacing);
    const int apart = static_cast<int>(45.0f / sampleSpacing);
    int last = -apart;
    size_t placed = 0;
    for (int step = runOut; step < n - behind && placed < style.bumps.size(); ++step) {
        const Bump b = style.bumps[placed];
        const int len = static_cast<int>(bumpLength(b) / sampleSpacing) + 1;
        if (step - last < apart || step + len >= n - behind) continue;
        bool straight = true;
        for (int j = -10; j <= len + 10 && straight; ++j) straight = std::abs(curvature[wrap(r.spawn + step + j, n)]) < 1.0f / 150.0f;
        if (!straight) continue;
        for (int j = 0; j <= len; ++j)
            r.height[wrap(r.spawn + step + j, n)] += bumpHeight(b, j * sampleSpacing);
        last = step + len;
        ++placed;
    }

    // The ribbon may not come near itself away from its neighbourhood.
    const float clearance = style.width + 14.0f;
    const int near = static_cast<int>(70.0f / sampleSpacing);
    for (int i = 0; i < n; ++i)
        for (int j = i + near; j < n; ++j) {
            if (n - (j - i) < near) continue;
            const float d = glm::length(r.centre[i] - r.centre[j]);
            if (d < clearance)
                throw eng::ContentError(where + ": the track passes within " + std::to_string(d) + " m of itself near (" +
                                        std::to_string(r.centre[i].x) + ", " + std::to_string(r.centre[i].y) + ")");
        }
    return r;
}

// Heights of the two top edges of cross-section i.
std::pair<float, float> edgeHeights(const Ribbon& r, int i, float width) {
    const float rise = width * std::tan(std::abs(r.bank[i]) * pi / 180.0f);
    const float h = r.height[i];
    return r.bank[i] > 0.0f ? std::pair{h, h + rise} : std::pair{h + rise, h};
}

// The ribbon's mesh: the riding surface (sub-mesh 0) and its sloped sides (sub-mesh 1).
std::shared_ptr<eng::MeshData> ribbonMesh(const Ribbon& r, float width) {
    const int n = static_cast<int>(r.centre.size());
    auto mesh = std::make_shared<eng::MeshData>();
    std::vector<Vec3> left(n), rightTop(n), leftFoot(n), rightFoot(n);
    for (int i = 0; i < n; ++i) {
        const auto [yl, yr] = edgeHeights(r, i, width);
        const Vec2 c = r.centre[i], side = r.right[i];
        const Vec2 l = c - side * (width * 0.5f), rt = c + side * (width * 0.5f);
        left[i] = {l.x, yl, l.y};
        rightTop[i] = {rt.x, yr, rt.y};
        // The sides slope down to the grass, wider where the edge stands high.
        const Vec2 lf = l - side * (0.6f + 1.6f * std::max(yl, 0.0f));
        const Vec2 rf = rt + side * (0.6f + 1.6f * std::max(yr, 0.0f));
        leftFoot[i] = {lf.x, skirtFoot, lf.y};
        rightFoot[i] = {rf.x, skirtFoot, rf.y};
    }
    // A strip of quads between two rails, wound so its faces look along `outward`.
    auto strip = [&](const std::vector<Vec3>& a, const std::vector<Vec3>& b, auto outward) {
        for (int i = 0; i < n; ++i) {
            const int j = wrap(i + 1, n);
            Vec3 normal = glm::cross(a[j] - a[i], b[i] - a[i]);
            if (glm::dot(normal, outward(i)) < 0.0f) normal = -normal;
            normal = glm::normalize(normal);
            const std::uint32_t v0 = mesh->addVertex(a[i], normal, {0.0f, i * 0.2f});
            const std::uint32_t v1 = mesh->addVertex(a[j], normal, {0.0f, (i + 1) * 0.2f});
            const std::uint32_t v2 = mesh->addVertex(b[j], normal, {1.0f, (i + 1) * 0.2f});
            const std::uint32_t v3 = mesh->addVertex(b[i], normal, {1.0f, i * 0.2f});
            if (glm::dot(glm::cross(a[j] - a[i], b[i] - a[i]), normal) > 0.0f) mesh->addQuad(v0, v1, v2, v3);
            else mesh->addQuad(v0, v3, v2, v1);
        }
    };
    auto up = [](int) { return Vec3(0, 1, 0); };
    auto toLeft = [&](int i) { return Vec3(-r.right[i].x, 0.3f, -r.right[i].y); };
    auto toRight = [&](int i) { return Vec3(r.right[i].x, 0.3f, r.right[i].y); };
    strip(left, rightTop, up);
    const auto topCount = static_cast<std::uint32_t>(mesh->indices.size());
    strip(leftFoot, left, toLeft);
    strip(rightTop, rightFoot, toRight);
    mesh->subMeshes = {{0, topCount}, {topCount, static_cast<std::uint32_t>(mesh->indices.size()) - topCount}};
    return mesh;
}

// Distance from a point to the nearest cross-section centre.
float distanceToTrack(const Ribbon& r, Vec2 p) {
    float best = 1e9f;
    for (const Vec2 c : r.centre) best = std::min(best, glm::length(c - p));
    return best;
}

void dressTrack(CourseBuilder& b, const TrackStyle& style, const Ribbon& r) {
    const Groups g = standardGroups(b);
    const int n = static_cast<int>(r.centre.size());
    const float half = style.width * 0.5f;
    auto at = [&](int i, float across, float y) {
        const Vec2 p = r.centre[i] + r.right[i] * across;
        return Vec3(p.x, y, p.y);
    };

    // The start: a chequered line behind the spawn and a gantry over the straight.
    for (int k = 0; k < 12; ++k)
        for (int row = 0; row < 2; ++row)
            b.box(g.decor, (k + row) % 2 ? paint::white : paint::black,
                  {-half + style.width * (k + 0.5f) / 12.0f, 0.006f, -4.0f + row * style.width / 12.0f},
                  {style.width / 12.0f, 0.012f, style.width / 12.0f}, Vec3(0.0f), false);
    for (const float x : {-half - 1.5f, half + 1.5f}) b.box(g.walls, paint::steel, {x, 3.0f, 45.0f}, {0.5f, 6.0f, 0.5f});
    b.box(g.decor, paint::red, {0.0f, 6.2f, 45.0f}, {style.width + 3.5f, 1.2f, 0.4f}, Vec3(0.0f), false);
    b.box(g.decor, paint::white, {0.0f, 6.2f, 44.78f}, {style.width + 1.0f, 0.5f, 0.05f}, Vec3(0.0f), false);

    // The lap gates: the start/finish gate 20 m ahead of the spawn and three round the loop, each
    // an arch over the ribbon with a trigger volume across it.
    for (int k = 0; k < 4; ++k) {
        const int i = wrap(r.spawn + 10 + k * n / 4, n);
        const float y = r.height[i];
        const Vec2 c = r.centre[i];
        const Vec2 d{-r.right[i].y, r.right[i].x};
        const float yaw = std::atan2(d.x, d.y) * 180.0f / pi;
        const Vec2 side = r.right[i] * (half + 1.0f);
        for (const float s : {-1.0f, 1.0f})
            b.box(g.decor, paint::steel, {c.x + side.x * s, y + 2.0f, c.y + side.y * s}, {0.35f, 4.0f, 0.35f},
                  Vec3(0.0f, yaw, 0.0f), false);
        b.box(g.decor, k == 0 ? paint::red : paint::white, {c.x, y + 4.1f, c.y}, {style.width + 2.4f, 0.4f, 0.35f},
              Vec3(0.0f, yaw, 0.0f), false);
        const std::string name = k == 0 ? "timeattackstart" : "timeattackgate" + std::to_string(k);
        b.gate(name, "timeattack", {c.x, y, c.y}, {style.width + 2.0f, 4.0f, 1.5f}, yaw,
               json::array({{{"type", "checkpoints"}, {"fields", {{"isgoal", k == 0 ? 1 : 0}}}}}));
    }

    // Marker posts along both edges, red on the left and white on the right.
    for (int i = 0; i < n; i += 6) {
        const auto [yl, yr] = edgeHeights(r, i, style.width);
        const float outL = 1.2f + 1.6f * std::max(yl, 0.0f), outR = 1.2f + 1.6f * std::max(yr, 0.0f);
        b.box(g.decor, paint::red, at(i, -half - outL, grassTop + 0.45f), {0.15f, 0.9f, 0.15f}, Vec3(0.0f), false);
        b.box(g.decor, paint::white, at(i, half + outR, grassTop + 0.45f), {0.15f, 0.9f, 0.15f}, Vec3(0.0f), false);
    }
    // Hay bales on the outside of the steeper berms.
    for (int i = 0; i < n; i += 3) {
        if (std::abs(r.bank[i]) < style.maxBank * 0.6f) continue;
        const auto [yl, yr] = edgeHeights(r, i, style.width);
        const float side = r.bank[i] > 0.0f ? 1.0f : -1.0f;
        const float out = half + 2.0f + 1.6f * std::max(side > 0 ? yr : yl, 0.0f);
        eng::MeshShape bale;
        bale.shape = "cylinder";
        bale.radius = 0.6f;
        bale.height = 1.3f;
        bale.segments = 10;
        const Vec2 d{-r.right[i].y, r.right[i].x};
        const float yaw = std::atan2(d.x, d.y) * 180.0f / pi;
        b.shape(g.walls, paint::hay, std::move(bale), at(i, side * out, grassTop + 0.6f), {0.0f, yaw + 90.0f, 90.0f}, true);
    }

    // The forest, in blocks so each draws only when in view.
    eng::Random random(style.seed);
    Vec2 lo = r.centre[0], hi = r.centre[0];
    for (const Vec2 c : r.centre) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    lo -= Vec2(90.0f);
    hi += Vec2(90.0f);
    constexpr float block = 150.0f;
    const int columns = static_cast<int>(std::ceil((hi.x - lo.x) / block));
    const int rows = static_cast<int>(std::ceil((hi.y - lo.y) / block));
    std::vector<int> blocks(columns * rows, -1);
    const float keepClear = half + 9.0f;
    for (int t = 0, tries = 0; t < style.trees && tries < style.trees * 20; ++tries) {
        // Two trees in three stand in the belt along the track, the rest anywhere in the woods.
        Vec2 p{random.range(lo.x, hi.x), random.range(lo.y, hi.y)};
        if (random.range(0, 3) != 0) {
            const int i = random.range(0, n);
            const float side = random.range(0, 2) ? 1.0f : -1.0f;
            const float out = keepClear + 2.0f + 40.0f * random.value() * random.value();
            p = r.centre[i] + r.right[i] * (side * out) + Vec2(random.range(-3.0f, 3.0f), random.range(-3.0f, 3.0f));
        }
        if (distanceToTrack(r, p) < keepClear) continue;
        if (style.farmyard && inFarmyard(farmyardAt, p.x, p.y)) continue;
        const int cell = std::clamp(static_cast<int>((p.x - lo.x) / block), 0, columns - 1) +
                         columns * std::clamp(static_cast<int>((p.y - lo.y) / block), 0, rows - 1);
        if (blocks[cell] < 0) blocks[cell] = b.group("forest" + std::to_string(cell), tag::obstacle);
        tree(b, blocks[cell], blocks[cell], {p.x, grassTop, p.y}, random.range(0, 4) == 0 ? 1 : 0,
             random.range(0.85f, 1.35f));
        ++t;
    }
    // Grass to the horizon.
    const Vec2 mid = (lo + hi) * 0.5f;
    b.groundSlab("field", tag::grass, paint::grass, {mid.x, grassTop, mid.y}, {hi.x - lo.x + 800.0f, 1.0f, hi.y - lo.y + 800.0f});
}

}  // namespace

eng::GameObject& generateWoodTrack(eng::World& templates, const json& params, const std::string& name) {
    const std::string where = "content/resources/" + name + ".json";
    if (!params.contains("variant") || !params["variant"].is_number_integer())
        throw eng::ContentError(where + ": /params/variant: expected 1, 2, 3 or 4");
    const TrackStyle style = styleOf(params["variant"].get<int>(), where);
    const Ribbon ribbon = layOut(style, where);
    CourseBuilder b;
    b.customSurface("track", style.surfaceTag, ribbonMesh(ribbon, style.width), {style.surface, style.bank});
    dressTrack(b, style, ribbon);
    const FramePose frame = rideFramePose(params, where);
    json set = b.build(name, frame);
    // The lap clock; its ghost is the see-through bike "ghostbike".
    set["components"] = json::array({{{"type", "timeattack"}, {"fields", {{"ghostt", {{"resource", "ghostbike"}}}}}}});
    {
        // The track's helmet lies at the inner edge of the ribbon, well round the lap.
        const std::size_t at = ribbon.centre.size() * 3 / 5;
        const Vec2 c = ribbon.centre[at] - ribbon.right[at] * (style.width * 0.5f - 1.0f);
        addWoodTrackItem(set, frame, params["variant"].get<int>(), {c.x, ribbon.height[at], c.y});
    }
    if (style.farmyard) set["children"][0]["children"].push_back(farmyardJson(farmyardAt, farmgateAt, style.width + 2.0f));
    return b.load(templates, set, name);
}

}  // namespace kaasu
