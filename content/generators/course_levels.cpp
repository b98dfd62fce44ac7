// The challenge levels 1 to 50 and the extra pieces of the later level ranges.
//
// A level is a strip of street laid in the town from the spawn at the world origin (facing +z)
// to a finish arch, one piece after another: stunt-zone runs, kickers, tables, gap jumps (over
// lower ground or lava), slaloms between barriers, crate walls, narrow bridges over lava and
// turns between barriers. Higher levels are longer, narrower, turn tighter and jump further.
// Headings only ever point forward or sideways, so no level comes back to the spawn's runway.
#include <algorithm>
#include <cmath>

#include "content/generators/course_generators.h"
#include "content/generators/course_pieces.h"
#include "engine/core/world.h"

namespace kaasu {

using nlohmann::json;
using namespace course;

namespace {

constexpr float pi = 3.14159265358979f;
constexpr float stripTop = 0.02f;       // 2 cm over the town's ground, so the two never fight
constexpr float stripDepth = 0.2f;
constexpr float runwayEnd = 35.0f;      // every level's first 35 m are a plain straight
constexpr float boundX = 170.0f;        // the town's flat ground reaches 200 m each way
constexpr float boundZ = 178.0f;
constexpr float finishLength = 14.0f;

enum class Piece { ZoneRun, Kicker, Table, GapJump, Slalom, Crates, Bridge };

struct Difficulty {
    float d = 0.0f;              // 0 at level 1 .. 1 at level 50
    float width = 10.0f;         // of the strip
    float turnRadius = 26.0f;
};

Difficulty difficultyOf(int level) {
    Difficulty k;
    k.d = static_cast<float>(level - 1) / 49.0f;
    k.width = 10.0f - 3.0f * k.d;
    k.turnRadius = 26.0f - 12.0f * k.d;
    return k;
}

class LevelLayout {
public:
    explicit LevelLayout(int level)
        : level_(level), k_(difficultyOf(level)), random_(7000 + static_cast<std::uint64_t>(level)),
          g_(standardGroups(b_)), strip_(b_.group("strip", tag::street)), lines_(b_.group("lines", tag::none)) {
        build();
    }

    CourseBuilder& builder() { return b_; }
    const LevelPlan& plan() const { return plan_; }

private:
    // ---- the line and the strip ----
    void sample(Vec3 p, bool flown = false) {
        if (!plan_.line.empty()) plan_.length += glm::length(p - plan_.line.back().point);
        plan_.line.push_back({p, flown});
    }
    // Samples along the heading from the cursor, `height(u)` over the strip top, `side(u)` across.
    template <class H, class S>
    void run(float length, H height, S side, float flownFrom = -1.0f, float flownTo = -1.0f) {
        const int steps = std::max(1, static_cast<int>(std::ceil(length)));
        for (int i = 1; i <= steps; ++i) {
            const float u = length * static_cast<float>(i) / steps;
            sample(cursor_.point(side(u), stripTop + height(u), u), u > flownFrom && u < flownTo);
        }
    }
    void run(float length) {
        run(length, [](float) { return 0.0f; }, [](float) { return 0.0f; });
    }
    void strip(const Place& p, float from, float to, float width) {
        const float len = to - from;
        b_.box(strip_, paint::asphalt, p.point(0.0f, stripTop - stripDepth * 0.5f, (from + to) * 0.5f),
               {width, stripDepth, len + 0.6f}, {0.0f, p.yaw, 0.0f});
        for (const float s : {-1.0f, 1.0f})
            b_.box(lines_, paint::white, p.point(s * (width * 0.5f - 0.3f), stripTop + 0.004f, (from + to) * 0.5f),
                   {0.18f, 0.01f, len}, {0.0f, p.yaw, 0.0f}, false);
    }
    void advance(float length) { cursor_ = cursor_.ahead(length); }
    bool fits(float length) const {
        const Vec3 end = cursor_.point(0.0f, 0.0f, length + finishLength);
        return std::abs(end.x) <= boundX && end.z <= boundZ;
    }

    // ---- pieces ----
    // Flags either side of the strip where a piece begins.
    void markStart() {
        static const Paint colours[] = {paint::red, paint::yellow, paint::blue, paint::green, paint::orange};
        const Paint& c = colours[flags_++ % 5];
        for (const float s : {-1.0f, 1.0f}) flag(b_, lines_, cursor_.point(s * (k_.width * 0.5f + 0.8f), 0.0f, 0.0f), c);
    }

    void zoneRun(Zone zone) {
        const float length = zone == Zone::Drift ? 34.0f : 40.0f;
        strip(cursor_, 0.0f, length, k_.width);
        b_.zone(zone, Place{cursor_.point(0.0f, stripTop, 5.0f), cursor_.yaw}, k_.width - 1.2f, length - 10.0f, true);
        run(length);
        advance(length);
    }

    void kicker() {
        const float h = 0.7f + 0.6f * k_.d;
        const float up = h / std::tan((14.0f + 6.0f * k_.d) * pi / 180.0f);
        const float down = up * 1.8f;
        const float length = up + down + 10.0f;
        strip(cursor_, 0.0f, length, k_.width);
        const Place at = cursor_.ahead(5.0f);
        roller(b_, g_.ramps, Place{at.at + Vec3(0, stripTop, 0), at.yaw}, k_.width - 1.0f, h, up, down);
        run(length, [&](float u) {
            u -= 5.0f;
            if (u <= 0.0f || u >= up + down) return 0.0f;
            return u < up ? h * u / up : h * (1.0f - (u - up) / down);
        }, [](float) { return 0.0f; });
        advance(length);
    }

    void table() {
        const float h = 1.0f + 0.8f * k_.d;
        const float up = h / std::tan((15.0f + 6.0f * k_.d) * pi / 180.0f);
        const float top = 8.0f - 2.0f * k_.d;
        const float down = up * 1.6f;
        const float length = 5.0f + up + top + down + 6.0f;
        strip(cursor_, 0.0f, length, k_.width);
        const Place at = cursor_.ahead(5.0f);
        tabletop(b_, g_.ramps, Place{at.at + Vec3(0, stripTop, 0), at.yaw}, k_.width - 1.0f, h, up, top, down);
        run(length, [&](float u) {
            u -= 5.0f;
            if (u <= 0.0f || u >= up + top + down) return 0.0f;
            if (u < up) return h * u / up;
            if (u < up + top) return h;
            return h * (1.0f - (u - up - top) / down);
        }, [](float) { return 0.0f; });
        advance(length);
    }

    void gapJump() {
        JumpSize j;
        j.width = k_.width - 1.0f;
        j.height = 1.0f + 1.2f * k_.d;
        j.angle = 16.0f + 8.0f * k_.d;
        j.gap = std::min(3.0f + 5.5f * k_.d + random_.range(-0.5f, 0.5f), 8.5f);
        j.deck = 8.0f;
        j.down = j.height / std::tan(16.0f * pi / 180.0f);
        const bool lava = level_ >= 12 && random_.value() < 0.25f + 0.6f * k_.d;
        const float runIn = 15.0f;
        const float up = j.height / std::tan(j.angle * pi / 180.0f);
        const float lip = runIn + up;
        const float deck = lip + j.gap;
        const float length = deck + j.deck + j.down + 6.0f;
        // Under the gap: the strip (the ground, lower than the decks), or a lava pool.
        if (lava) {
            strip(cursor_, 0.0f, lip, k_.width);
            strip(cursor_, deck, length, k_.width);
            lavaPool(b_, g_.lava, cursor_.point(0.0f, 0.03f, (lip + deck) * 0.5f), {k_.width + 4.0f, 0.06f, j.gap + 0.4f},
                     cursor_.yaw);
        } else {
            strip(cursor_, 0.0f, length, k_.width);
        }
        const Place at = cursor_.ahead(runIn);
        course::gapJump(b_, g_.ramps, Place{at.at + Vec3(0, stripTop, 0), at.yaw}, j);
        run(length, [&](float u) {
            if (u <= runIn) return 0.0f;
            if (u < lip) return j.height * (u - runIn) / up;
            if (u < deck + j.deck) return j.height;
            if (u < deck + j.deck + j.down) return j.height * (1.0f - (u - deck - j.deck) / j.down);
            return 0.0f;
        }, [](float) { return 0.0f; }, lip + 0.01f, deck - 0.01f);
        plan_.gaps.push_back({j.angle, j.gap});
        advance(length);
    }

    void slalom() {
        const int gates = 3 + static_cast<int>(std::lround(4.0f * k_.d));
        const float spacing = 14.0f - 5.0f * k_.d;
        const float first = 8.0f;
        const float length = first + spacing * (gates - 1) + 10.0f;
        const float w = k_.width;
        strip(cursor_, 0.0f, length, w);
        // Each gate closes one side and a little past the middle: the open lane is the other
        // third of the strip.
        for (int i = 0; i < gates; ++i) {
            const float s = i % 2 ? 1.0f : -1.0f;
            const Place gate = cursor_.ahead(first + spacing * i, s * 0.175f * w);
            b_.box(g_.obstacles, i % 2 ? paint::red : paint::white, gate.point(0.0f, stripTop + 0.5f, 0.0f),
                   {0.65f * w, 1.0f, 0.8f}, {0.0f, gate.yaw, 0.0f});
        }
        // The line weaves through the middle of each open lane.
        const float last = first + spacing * (gates - 1);
        run(length, [](float) { return 0.0f; }, [&](float u) {
            const float swing = 0.325f * w * std::cos(pi * (u - first) / spacing);
            if (u < first) return swing * (u / first);
            if (u > last) return swing * std::max(0.0f, 1.0f - (u - last) / 8.0f);
            return swing;
        });
        advance(length);
    }

    void crates() {
        const float length = 14.0f;
        strip(cursor_, 0.0f, length, k_.width);
        const int across = std::max(3, static_cast<int>(k_.width - 2.0f));
        crateWall(b_, cursor_.ahead(7.0f), across, level_ >= 20 ? 2 : 1);
        run(length);
        advance(length);
    }

    void bridge() {
        const float h = 0.6f + 0.4f * k_.d;
        const float narrow = 3.6f - 1.2f * k_.d;
        const float span = 18.0f + 10.0f * k_.d;
        const float up = h / std::tan(14.0f * pi / 180.0f);
        const float length = 4.0f + up + span + up + 4.0f;
        strip(cursor_, 0.0f, 4.0f + up, k_.width);
        strip(cursor_, 4.0f + up + span, length, k_.width);
        lavaPool(b_, g_.lava, cursor_.point(0.0f, 0.03f, 4.0f + up + span * 0.5f), {k_.width + 4.0f, 0.06f, span + 0.4f},
                 cursor_.yaw);
        const Place at = cursor_.ahead(4.0f);
        tabletop(b_, g_.ramps, Place{at.at + Vec3(0, stripTop, 0), at.yaw}, narrow, h, up, span, up, paint::timber);
        run(length, [&](float u) {
            u -= 4.0f;
            if (u <= 0.0f || u >= up + span + up) return 0.0f;
            if (u < up) return h * u / up;
            if (u < up + span) return h;
            return h * (1.0f - (u - up - span) / up);
        }, [](float) { return 0.0f; });
        advance(length);
    }

    // A red board with a white arrow on top of a barrier, pointing along the turn.
    void chevron(const Place& at) {
        const Vec3 centre = at.point(0.0f, 1.3f, 0.0f);
        b_.box(lines_, paint::red, centre, {0.05f, 0.6f, 1.2f}, {0.0f, at.yaw, 0.0f}, false);
        for (const float up : {1.0f, -1.0f})
            b_.box(lines_, paint::white, centre + Vec3(0.0f, up * 0.1f, 0.0f), {0.07f, 0.08f, 0.45f},
                   {up * 26.6f, at.yaw, 0.0f}, false);
        b_.post(lines_, paint::steel, at.point(0.0f, 0.85f, 0.0f), 0.03f, 0.2f, false, 6);
    }

    // A quarter turn: +1 right, -1 left, on an arc of the level's radius between barriers.
    void turn(int direction) {
        const float r = k_.turnRadius;
        const float s = static_cast<float>(direction);
        const Vec3 centre = cursor_.point(s * r, 0.0f, 0.0f);
        auto onArc = [&](float phi, float radius) {
            // phi 0 is the cursor, pi/2 the end of the turn.
            return centre + cursor_.right() * (-s * radius * std::cos(phi)) + cursor_.forward() * (radius * std::sin(phi));
        };
        const int segments = 10;
        const float step = pi * 0.5f / segments;
        for (int i = 0; i < segments; ++i) {
            const float mid = step * (i + 0.5f);
            const Vec3 a = onArc(step * i, r), c = onArc(step * (i + 1), r);
            const float yaw = cursor_.yaw + s * mid * 180.0f / pi;
            const Place piece{(a + c) * 0.5f, yaw};
            const float chord = glm::length(c - a);
            // Each piece a little longer, so the outer edge has no gaps between them.
            strip(piece, -chord * 0.5f, chord * 0.5f + k_.width * 0.5f * step, k_.width);
        }
        // Barriers round the outside from level 8, round the inside too from level 22.
        const float outer = r + k_.width * 0.5f + 0.8f;
        const float inner = r - k_.width * 0.5f - 0.8f;
        for (const auto& [radius, from] : {std::pair{outer, 8}, std::pair{inner, 22}}) {
            if (level_ < from || radius < 2.0f) continue;
            const int blocks = static_cast<int>(radius * pi * 0.5f / 3.2f);
            for (int i = 0; i < blocks; ++i) {
                const float phi = (i + 0.5f) * pi * 0.5f / blocks;
                const float yaw = cursor_.yaw + s * phi * 180.0f / pi;
                const Place at{onArc(phi, radius), yaw};
                jerseyBarrier(b_, g_.obstacles, Place{at.point(0.0f, 0.0f, -1.4f), yaw}, 2.8f);
                if (radius == outer && i % 2 == 0) chevron(at);
            }
        }
        const int steps = static_cast<int>(std::ceil(r * pi * 0.5f));
        for (int i = 1; i <= steps; ++i) sample(onArc(pi * 0.5f * i / steps, r) + Vec3(0.0f, stripTop, 0.0f));
        cursor_ = Place{onArc(pi * 0.5f, r), cursor_.yaw + s * 90.0f};
        cursor_.at.y = 0.0f;
    }

    void finish() {
        strip(cursor_, 0.0f, finishLength, k_.width + 2.0f);
        run(8.0f);
        const Place line = cursor_.ahead(8.0f);
        b_.finish(Place{line.at + Vec3(0.0f, stripTop, 0.0f), line.yaw}, k_.width);
        plan_.finish = line.at + Vec3(0.0f, stripTop, 0.0f);
        plan_.finishYaw = line.yaw;
    }

    // ---- the level ----
    Piece pick() {
        struct Weight {
            Piece piece;
            int from;
            float weight;
        };
        const float d = k_.d;
        const Weight table[] = {{Piece::ZoneRun, 1, 2.0f - d}, {Piece::Kicker, 2, 2.0f},          {Piece::Table, 4, 2.0f},
                                {Piece::Crates, 3, 1.0f},      {Piece::Slalom, 5, 1.5f},          {Piece::GapJump, 7, 1.0f + 3.0f * d},
                                {Piece::Bridge, 18, 1.0f + d}};
        float total = 0.0f;
        for (const Weight& w : table)
            if (level_ >= w.from) total += w.weight;
        float roll = random_.range(0.0f, total);
        for (const Weight& w : table) {
            if (level_ < w.from) continue;
            if (roll <= w.weight) return w.piece;
            roll -= w.weight;
        }
        return Piece::ZoneRun;
    }

    float lengthOf(Piece p) const {
        switch (p) {
        case Piece::ZoneRun: return 40.0f;
        case Piece::Kicker: return 25.0f;
        case Piece::Table: return 35.0f;
        case Piece::GapJump: return 55.0f;
        case Piece::Slalom: return 18.0f + (14.0f - 5.0f * k_.d) * (2.0f + 4.0f * k_.d);
        case Piece::Crates: return 14.0f;
        case Piece::Bridge: return 45.0f;
        }
        return 40.0f;
    }

    // Turns to the side with more room when heading forward, back to forward otherwise.
    int turnDirection() const {
        if (cursor_.yaw == 0.0f) return cursor_.at.x > 0.0f ? -1 : (cursor_.at.x < 0.0f ? 1 : (random_.range(0, 2) ? 1 : -1));
        return cursor_.yaw > 0.0f ? -1 : 1;
    }
    bool turnFits(int direction) const {
        const float r = k_.turnRadius;
        const Vec3 end = cursor_.point(direction * r, 0.0f, r);
        return std::abs(end.x) <= boundX && end.z + finishLength <= boundZ;
    }

    Zone randomZone() {
        const int z = random_.range(0, 3);
        return z == 0 ? Zone::Wheelie : z == 1 ? Zone::Drift : Zone::Endo;
    }

    void build() {
        // The runway: from behind the spawn, straight and clear, under a start gantry behind it.
        strip(Place{}, -8.0f, runwayEnd, k_.width);
        for (const float s : {-1.0f, 1.0f})
            b_.box(g_.walls, paint::steel, {s * (k_.width * 0.5f + 0.8f), 2.5f, -5.0f}, {0.4f, 5.0f, 0.4f});
        b_.box(lines_, paint::green, {0.0f, 5.2f, -5.0f}, {k_.width + 2.4f, 0.8f, 0.3f}, Vec3(0.0f), false);
        b_.box(lines_, paint::white, {0.0f, 5.2f, -5.17f}, {k_.width, 0.3f, 0.04f}, Vec3(0.0f), false);
        plan_.line.push_back({{0.0f, stripTop, 0.0f}, false});
        cursor_ = Place{};
        run(runwayEnd);
        advance(runwayEnd);
        // The first three levels teach the three stunt zones, in the order of their hints.
        int forwardPieces = 0;
        if (level_ <= 3) {
            zoneRun(level_ == 1 ? Zone::Wheelie : level_ == 2 ? Zone::Drift : Zone::Endo);
            ++forwardPieces;
        }
        // Rows across the town joined by short legs forward (none from level 25: a U-turn), so a
        // long level folds into the town's ground.
        const float target = 95.0f + 8.5f * static_cast<float>(level_ - 1);
        const int forwardLimit = level_ < 10 ? 2 : level_ < 25 ? 1 : 0;
        // The first leg runs further forward the higher the level, so the rows (and the finish)
        // lie further from the spawn.
        const float firstLegEnd = std::min(runwayEnd + 1.5f * static_cast<float>(level_ - 1), 90.0f);
        bool firstLeg = true;
        while (true) {
            // A piece that still fits the level's length, if one comes up in a few draws.
            Piece p = pick();
            for (int draw = 0; draw < 6 && plan_.length + lengthOf(p) + 8.0f > target; ++draw) p = pick();
            const float length = lengthOf(p);
            if (plan_.length + length + 8.0f > target) break;
            // Turn (twice at most: a U-turn) while the piece has no room or the leg is done.
            const bool earlyTurn = level_ >= 3 && level_ < 30 && cursor_.yaw != 0.0f && random_.value() < 0.12f;
            bool stuck = false;
            for (int turns = 0; turns < 2; ++turns) {
                const bool forward = cursor_.yaw == 0.0f;
                const bool legDone =
                    forwardPieces >= forwardLimit && (!firstLeg || cursor_.at.z + length * 0.5f > firstLegEnd);
                // A forward piece must leave room to turn after it.
                const bool roomAfter = cursor_.at.z + length + k_.turnRadius + finishLength <= boundZ;
                const bool turnNow = !fits(length) || (level_ >= 3 && forward && (legDone || !roomAfter)) ||
                                     (turns == 0 && earlyTurn);
                if (!turnNow) break;
                const int dir = turnDirection();
                if (!turnFits(dir)) {
                    stuck = true;
                    break;
                }
                turn(dir);
                forwardPieces = 0;
                firstLeg = false;
            }
            if (stuck || !fits(length) || plan_.length + length + 8.0f > target) break;
            markStart();
            switch (p) {
            case Piece::ZoneRun: zoneRun(randomZone()); break;
            case Piece::Kicker: kicker(); break;
            case Piece::Table: table(); break;
            case Piece::GapJump: gapJump(); break;
            case Piece::Slalom: slalom(); break;
            case Piece::Crates: crates(); break;
            case Piece::Bridge: bridge(); break;
            }
            if (cursor_.yaw == 0.0f) ++forwardPieces;
        }
        finish();
    }

    int level_;
    Difficulty k_;
    mutable eng::Random random_;
    CourseBuilder b_;
    Groups g_;
    int strip_;
    int lines_;
    Place cursor_;
    int flags_ = 0;
    LevelPlan plan_;
};

int levelFrom(const json& params, const std::string& where) {
    if (!params.contains("level") || !params["level"].is_number_integer() || params["level"].get<int>() < 1 ||
        params["level"].get<int>() > 50)
        throw eng::ContentError(where + ": /params/level: expected a whole number from 1 to 50");
    return params["level"].get<int>();
}

}  // namespace

LevelPlan challengeLevelPlan(int level) { return LevelLayout(level).plan(); }

json challengeLevelJson(int level) {
    LevelLayout layout(level);
    return layout.builder().build("haasteobjektit" + std::to_string(level), FramePose{});
}

eng::GameObject& generateChallengeLevel(eng::World& templates, const json& params, const std::string& name) {
    const int level = levelFrom(params, "content/resources/" + name + ".json");
    LevelLayout layout(level);
    CourseBuilder& b = layout.builder();
    return b.load(templates, b.build("haasteobjektit" + std::to_string(level), FramePose{}), name);
}

eng::GameObject& generateLevelExtras(eng::World& templates, const json& params, const std::string& name) {
    const std::string where = "content/resources/" + name + ".json";
    const int tier = params.value("tier", 0);
    if (tier != 2 && tier != 3) throw eng::ContentError(where + ": /params/tier: expected 2 or 3");
    // Every level starts on the same runway along +z and never comes back below z 35, so these
    // pieces stand beside the runway and behind the spawn, where no level's line runs.
    CourseBuilder b;
    const Groups g = standardGroups(b);
    if (tier == 2) {
        // A second ramp line left of the runway, and barriers and barrels to its right.
        Place p{{-13.0f, 0.0f, -24.0f}};
        p = p.ahead(tabletop(b, g.ramps, p, 5.0f, 1.2f, 4.0f, 5.0f, 5.0f) + 4.0f);
        p = p.ahead(tabletop(b, g.ramps, p, 5.0f, 1.6f, 5.0f, 4.0f, 6.0f) + 4.0f);
        kicker(b, g.ramps, p, 5.0f, 1.4f, 20.0f);
        for (int i = 0; i < 5; ++i) {
            jerseyBarrier(b, g.obstacles, Place{{11.0f, 0.0f, -20.0f + 10.0f * i}}, 4.0f);
            barrel(b, g.obstacles, {14.0f, 0.0f, -15.0f + 10.0f * i});
        }
    } else {
        // Bollards along both sides of the runway, a third ramp line and a crate pyramid.
        for (float z = 4.0f; z <= 28.0f; z += 6.0f)
            for (const float x : {-6.6f, 6.6f}) {
                b.post(g.obstacles, paint::yellow, {x, 0.0f, z}, 0.2f, 1.0f, true, 10);
                b.post(g.decor, paint::black, {x, 0.6f, z}, 0.205f, 0.15f, false, 10);
            }
        Place p{{22.0f, 0.0f, -20.0f}};
        for (int i = 0; i < 3; ++i) p = p.ahead(roller(b, g.ramps, p, 5.0f, 1.0f + 0.3f * i, 4.0f, 6.0f) + 5.0f);
        cratePyramid(b, Place{{-24.0f, 0.0f, 14.0f}}, 4);
        for (int i = 0; i < 4; ++i) tyreStack(b, g.walls, {-20.0f + 1.0f * i, 0.0f, -12.0f}, 4);
    }
    json set = b.build(name, FramePose{});
    // Off until the ride set-up switches it on for the levels it belongs to.
    set["active"] = false;
    return b.load(templates, set, name);
}

}  // namespace kaasu
