/*
 * Generates cracks as random walks outward from an impact point, then joins neighbouring cracks
 * into broken rings. Coordinates run 0 to 1 in y and 0 to aspect in x, so lengths are in screen
 * heights both ways. The walks must finish first, since they record the points the rings connect.
 */
#include "engine/render/crack_pattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"

namespace eng {
namespace {

constexpr int maxStepsPerCrack = 40;
constexpr int ringCount = 3;
constexpr float ringRadii[ringCount] = {0.05f, 0.13f, 0.26f};   // screen heights

bool onScreen(Vec2 p, float aspect) { return p.x >= 0.0f && p.x <= aspect && p.y >= 0.0f && p.y <= 1.0f; }

}  // namespace

void makeCrackPattern(std::uint64_t seed, Vec2 impact, float aspect, int cracks,
                      std::vector<CrackSegment>& out) {
    out.clear();
    cracks = std::clamp(cracks, 3, 64);
    // Draws come from this one generator, so adding, removing or reordering one changes the
    // pattern a seed gives.
    Random random(seed);
    const Vec2 origin(std::clamp(impact.x, 0.0f, 1.0f) * aspect, std::clamp(impact.y, 0.0f, 1.0f));
    const float tau = 2.0f * std::numbers::pi_v<float>;

    // Where each crack crosses each ring, to join neighbours into the web.
    std::vector<Vec2> crossings(static_cast<size_t>(cracks * ringCount), origin);
    std::vector<bool> crossed(crossings.size(), false);

    for (int k = 0; k < cracks; ++k) {
        // Jitter stays below half the spacing: 8 cracks are 45 degrees apart and shift by at most
        // 13.5, so they start in order.
        float heading = tau * (static_cast<float>(k) + random.range(-0.3f, 0.3f)) / cracks;
        Vec2 p = origin;
        int ring = 0;
        for (int step = 0; step < maxStepsPerCrack && onScreen(p, aspect); ++step) {
            heading += random.range(-0.25f, 0.25f);
            const float length = random.range(0.03f, 0.08f);
            const Vec2 q = p + length * Vec2(std::cos(heading), std::sin(heading));
            out.push_back({p, q, 1.0f - 0.5f * static_cast<float>(step) / maxStepsPerCrack});
            // Stores the end of the first step to reach the ring, not the exact intersection;
            // coming back later changes nothing.
            while (ring < ringCount && glm::distance(q, origin) >= ringRadii[ring]) {
                crossings[static_cast<size_t>(k * ringCount + ring)] = q;
                crossed[static_cast<size_t>(k * ringCount + ring)] = true;
                ++ring;
            }
            if (random.value() < 0.12f) {   // a short branch
                const float branchHeading = heading + random.range(0.4f, 0.9f) * (random.value() < 0.5f ? -1.0f : 1.0f);
                const Vec2 r = q + random.range(0.02f, 0.06f) * Vec2(std::cos(branchHeading), std::sin(branchHeading));
                out.push_back({q, r, 0.5f});
            }
            p = q;
        }
    }
    for (int ring = 0; ring < ringCount; ++ring) {
        for (int k = 0; k < cracks; ++k) {
            const size_t a = static_cast<size_t>(k * ringCount + ring);
            // The last crack wraps round to the first. A crack that ended before this ring has no
            // point here and is left unjoined.
            const size_t b = static_cast<size_t>(((k + 1) % cracks) * ringCount + ring);
            if (crossed[a] && crossed[b] && random.value() < 0.8f)
                out.push_back({crossings[a], crossings[b], 0.6f});
        }
    }
}

}  // namespace eng
