// Effects simulated on the CPU: particles, trails, skid marks and the broken-glass pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/crack_pattern.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/skid_mark_buffer.h"
#include "engine/render/trail.h"
#include "engine/render/trail_strip.h"

namespace eng {
namespace {

constexpr float frame = 1.0f / 60.0f;
const Mat4 atOrigin(1.0f);

// Rounds to the nearest whole number of frames rather than truncating, since seconds / frame in
// floats can land just under the intended count. One second is 60 updates, 0.2 s is 12.
void run(ParticleEmitter& e, float seconds, const Mat4& pose = atOrigin) {
    const int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i) e.update(frame, pose);
}

TEST(Particles, EmitAtTheirRateAndDieAtTheirLifetime) {
    ParticleEmitter e({.rate = 30.0f, .startLifetime = 10.0f});
    EXPECT_FALSE(e.isPlaying());
    run(e, 1.0f);
    EXPECT_EQ(e.count(), 0) << "nothing before play()";
    e.play();
    run(e, 2.0f);
    // 30 per second for 2 s makes 60, and none has reached its 10 s lifetime, so the count is
    // everything emitted. The margin of one allows for rounding in the summed frame times.
    EXPECT_NEAR(e.count(), 60, 1);

    ParticleEmitter shortLived({.rate = 100.0f, .startLifetime = 0.5f});
    shortLived.play();
    run(shortLived, 3.0f);
    EXPECT_NEAR(shortLived.count(), 50, 2) << "steady state: rate x lifetime";
    // Strictly less: a particle that reaches its lifetime must be gone after the same update, not
    // one frame later.
    for (const Particle& p : shortLived.particles()) EXPECT_LT(p.age, 0.5f);
}

TEST(Particles, StopEndsEmissionButLetsTheLivingFinish) {
    ParticleEmitter e({.rate = 50.0f, .startLifetime = 1.0f});
    e.play();
    run(e, 0.5f);
    const int alive = e.count();
    ASSERT_GT(alive, 0);
    e.stop();
    EXPECT_FALSE(e.isPlaying());
    // The living are at most 0.5 s old when emission stops, so 0.2 s later they are still within
    // their 1 s lifetime. The further second below outlasts even the youngest.
    run(e, 0.2f);
    EXPECT_GT(e.count(), 0);
    EXPECT_LE(e.count(), alive);
    run(e, 1.0f);
    EXPECT_EQ(e.count(), 0);
}

TEST(Particles, EmissionSwitchCapAndBursts) {
    // The rate asks for 1000 particles in a second and none dies within 5 s, so only the cap can
    // hold the count at exactly 40.
    ParticleEmitter e({.rate = 1000.0f, .startLifetime = 5.0f, .maxParticles = 40});
    e.play();
    e.setEmission(false);
    run(e, 1.0f);
    EXPECT_EQ(e.count(), 0) << "emission off makes nothing";
    EXPECT_TRUE(e.isPlaying());
    e.setEmission(true);
    run(e, 1.0f);
    EXPECT_EQ(e.count(), 40) << "capped at maxParticles";
    e.clear();
    // No update runs between emit() and the count, so the burst must appear at once and the rate
    // adds nothing to it.
    e.emit(5);
    EXPECT_EQ(e.count(), 5);
}

TEST(Particles, NonLoopingCycleEndsByItself) {
    ParticleEmitter e({.looping = false, .duration = 1.0f, .rate = 20.0f, .startLifetime = 0.5f});
    e.play();
    run(e, 1.0f);
    // Of the 20 particles emitted during the cycle, only those from its last half second are still
    // alive: 20 x 0.5 = 10. The last of them dies by 1.5 s, before the next check at 2 s.
    EXPECT_NEAR(e.count(), 10, 1);
    EXPECT_TRUE(e.isPlaying()) << "still playing while particles live";
    run(e, 1.0f);
    EXPECT_EQ(e.count(), 0);
    EXPECT_FALSE(e.isPlaying());
}

TEST(Particles, FlyAlongTheEmitterForwardAxisWithinTheCone) {
    // The emitter turned so its +z points along world +x.
    const Mat4 pose = glm::translate(Mat4(1.0f), Vec3(0, 5, 0)) * glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    // The last argument is the random seed. Half a second at 200 per second gives about 100
    // particles, well over the 50 the test demands before it looks at them.
    ParticleEmitter e({.rate = 200.0f, .startSpeed = 4.0f, .startLifetime = 2.0f, .coneAngle = 10.0f}, 3);
    e.play();
    run(e, 0.5f, pose);
    ASSERT_GT(e.count(), 50);
    for (const Particle& p : e.particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-3f);
        // The dot product of two unit vectors is the cosine of the angle between them, so an angle
        // of at most 10 degrees means a value of at least cos 10, about 0.985.
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), Vec3(1, 0, 0)), std::cos(glm::radians(10.0f)) - 1e-4f);
        EXPECT_GE(p.position.x, 0.0f);
    }
}

TEST(Particles, SameSeedSameParticles) {
    ParticleEmitter a({.coneAngle = 40.0f, .radius = 0.5f}, 11);
    ParticleEmitter b({.coneAngle = 40.0f, .radius = 0.5f}, 11);
    a.play();
    b.play();
    run(a, 1.0f);
    run(b, 1.0f);
    // Must hold before the loop, which indexes both lists by a's count. Positions are then
    // compared exactly, because equal seeds and equal steps leave no room for rounding
    // differences.
    ASSERT_EQ(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
}

TEST(Particles, FadeAndGrowOverLife) {
    ParticleEmitter e({.startSize = 2.0f, .endSizeScale = 3.0f, .startColor = {1, 1, 1, 0.8f}});
    const Particle young{.age = 0.0f, .lifetime = 4.0f};
    // Halfway through its life the size scale is midway between 1 and 3, so 2.0 x 2 = 4, and the
    // alpha has fallen from 0.8 halfway to zero.
    const Particle half{.age = 2.0f, .lifetime = 4.0f};
    EXPECT_FLOAT_EQ(e.sizeOf(young), 2.0f);
    EXPECT_FLOAT_EQ(e.sizeOf(half), 4.0f);
    EXPECT_FLOAT_EQ(e.colorOf(young).a, 0.8f);
    EXPECT_FLOAT_EQ(e.colorOf(half).a, 0.4f);
}

TEST(Trail, LaysPointsAsTheHeadMovesAndDropsThemAfterItsTime) {
    Trail t({.time = 0.5f, .minVertexDistance = 0.1f, .maxPoints = 1000});
    // Each step of 0.2 exceeds the minimum distance of 0.1, so each update lays a point. After 30
    // updates the oldest is 29/60 s old, just inside the 0.5 s limit, so none has been dropped
    // yet.
    for (int i = 0; i < 30; ++i) t.update(frame, {i * 0.2f, 0, 0});   // 12 m/s
    EXPECT_EQ(t.pointCount(), 30);
    EXPECT_EQ(t.point(t.pointCount() - 1).position, Vec3(29 * 0.2f, 0, 0)) << "the head is newest";
    for (int i = 30; i < 60; ++i) t.update(frame, {i * 0.2f, 0, 0});
    EXPECT_NEAR(t.pointCount(), 30, 1) << "half a second of points at 60 per second";
    for (int i = 0; i < t.pointCount(); ++i) EXPECT_LE(t.point(i).age, 0.5f);
    EXPECT_LT(t.point(0).position.x, t.point(1).position.x) << "oldest first";

    t.setEmitting(false);
    // The head jumps far away but must lay nothing while emitting is off. 40 frames are 0.67 s,
    // longer than the trail's time, so the old points all expire.
    for (int i = 0; i < 40; ++i) t.update(frame, {100, 0, 0});
    EXPECT_EQ(t.pointCount(), 0);
}

TEST(Trail, SlowHeadRidesTheNewestPointAndTheRingStaysBounded) {
    // The head travels only 0.45 in all, short of the 1.0 needed for a new point, so the newest
    // point has to follow it instead.
    Trail slow({.minVertexDistance = 1.0f});
    for (int i = 0; i < 10; ++i) slow.update(frame, {i * 0.05f, 0, 0});
    EXPECT_LE(slow.pointCount(), 2);
    EXPECT_NEAR(slow.point(slow.pointCount() - 1).position.x, 0.45f, 1e-5f);

    // With no minimum distance and a very long time, only maxPoints limits the trail. Of positions
    // 0 to 49 the last 16 remain, 34 to 49.
    Trail ring({.time = 100.0f, .minVertexDistance = 0.0f, .maxPoints = 16});
    for (int i = 0; i < 50; ++i) ring.update(frame, {static_cast<float>(i), 0, 0});
    EXPECT_EQ(ring.pointCount(), 16);
    EXPECT_EQ(ring.point(0).position.x, 34.0f) << "the oldest are dropped";
    EXPECT_EQ(ring.point(15).position.x, 49.0f);
}

TEST(Trail, NarrowsAndFadesFromHeadToTail) {
    Trail t({.time = 2.0f, .startWidth = 1.0f, .endWidth = 0.0f, .startColor = {1, 0, 0, 1}, .endColor = {0, 0, 1, 0}});
    EXPECT_FLOAT_EQ(t.widthAt(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(t.widthAt(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(t.colorAt(1.0f).a, 0.5f);
    // An age past the trail's 2 s stays at the end colour instead of extrapolating beyond it.
    EXPECT_FLOAT_EQ(t.colorAt(5.0f).b, 1.0f);
}

// A straight ribbon along x seen from above: the strip's quads, its tint and its round ends.
TEST(Trail, StripIsTintedAndCapsRoundBothEndsWithinTheWidth) {
    struct Case {
        int caps;
        int quads;   // 4 points: 3 body quads, and caps + 1 triangles at each end
    };
    for (const Case c : {Case{0, 3}, Case{2, 3 + 2 * 3}}) {
        SCOPED_TRACE(c.caps);
        // Equal widths, white at both ends and a long time rule out narrowing and fading, so the
        // corners must carry exactly the tint.
        Trail t({.time = 10.0f, .startWidth = 1.0f, .endWidth = 1.0f, .startColor = {1, 1, 1, 1},
                 .endColor = {1, 1, 1, 1}, .minVertexDistance = 0.1f,
                 .tint = {1.0f, 0.0f, 0.38f, 1.0f}, .capVertices = c.caps});
        for (int i = 0; i < 4; ++i) t.update(frame, {static_cast<float>(i), 0, 0});
        int quads = 0;
        float minX = 1e9f;
        float maxX = -1e9f;
        buildTrailStrip(t, {1.5f, 10.0f, 0.0f}, [&](const TrailCorner& a, const TrailCorner& b,
                                                    const TrailCorner& cc, const TrailCorner& d) {
            ++quads;
            for (const TrailCorner* k : {&a, &b, &cc, &d}) {
                EXPECT_EQ(k->color, (Color{1.0f, 0.0f, 0.38f, 1.0f}));
                EXPECT_NEAR(k->position.y, 0.0f, 1e-5f) << "flat, facing the eye above";
                EXPECT_LE(std::abs(k->position.z), 0.5f + 1e-5f) << "never wider than the ribbon";
                minX = std::min(minX, k->position.x);
                maxX = std::max(maxX, k->position.x);
            }
        });
        // Cap triangles arrive through the same callback as the body quads, so each counts as one
        // here.
        EXPECT_EQ(quads, c.quads);
        // Square ends stop at the end points; two cap points (at 60 and 120 degrees round the
        // half disc) reach sin 60 of half the width beyond them.
        const float reach = c.caps ? 0.5f * std::sin(3.14159265f / 3.0f) : 0.0f;
        // With two cap points the reach is 0.5 x 0.866 = 0.433, so the strip spans -0.433 to
        // 3.433; without caps it spans 0 to 3.
        EXPECT_NEAR(minX, -reach, 1e-4f);
        EXPECT_NEAR(maxX, 3.0f + reach, 1e-4f);
    }
}

TEST(SkidMarkBuffer, TrackJoinsSectionsWhileOnAndBreaksWhenOff) {
    SkidMarkBuffer marks({.minDistance = 0.1f});
    SkidTrack track;
    for (int i = 0; i < 10; ++i) track.update(marks, true, {0, 0, i * 0.5f}, {0, 1, 0});
    EXPECT_EQ(marks.quadCount(), 9) << "ten sections, nine joins";
    track.update(marks, false, {0, 0, 5.5f}, {0, 1, 0});
    // Five sections give four joins. Had the strip not been broken, a fifth quad would stretch
    // across from the old track at x 0 to this one at x 3.
    for (int i = 0; i < 5; ++i) track.update(marks, true, {3, 0, i * 0.5f}, {0, 1, 0});
    EXPECT_EQ(marks.quadCount(), 9 + 4) << "switching off starts a new strip";
    // Standing still lays nothing new.
    for (int i = 0; i < 5; ++i) track.update(marks, true, {3, 0, 2.0f}, {0, 1, 0});
    EXPECT_EQ(marks.quadCount(), 13);
}

TEST(SkidMarkBuffer, QuadsLieOnTheGroundAcrossTheDirectionOfTravel) {
    SkidMarkBuffer marks({.width = 0.4f, .groundOffset = 0.02f});
    const Vec3 up(0, 1, 0);
    // -1 means there is no section to join. Passing the returned index to the next add() links the
    // two into a quad.
    int last = marks.add({0, 0, 0}, up, 1.0f, -1);
    last = marks.add({0, 0, 1}, up, 1.0f, last);
    const SkidSection& s = marks.section(last);
    ASSERT_NE(marks.joined(last), nullptr);
    EXPECT_NEAR(glm::distance(s.left, s.right), 0.4f, 1e-5f);
    EXPECT_NEAR(std::abs(s.left.x - s.right.x), 0.4f, 1e-5f) << "across +z travel means along x";
    EXPECT_NEAR(s.left.y, 0.02f, 1e-6f) << "lifted off the road";
    // The first section was added before any direction of travel was known, so its edges can only
    // be set across the track once the second one arrives.
    const SkidSection* first = marks.joined(last);
    EXPECT_NEAR(std::abs(first->left.x - first->right.x), 0.4f, 1e-5f) << "first edge squared up";
}

TEST(SkidMarkBuffer, RingReusesTheOldestAndMarksFadeAway) {
    SkidMarkBuffer marks({.maxSections = 8, .fadeTime = 2.0f, .color = {0, 0, 0, 1}});
    int last = -1;
    // Twenty sections pass through eight slots, leaving those at z 12 to 19. The one at 12 was
    // joined to 11, whose slot has been reused, so seven quads remain.
    for (int i = 0; i < 20; ++i) last = marks.add({0, 0, static_cast<float>(i)}, {0, 1, 0}, 1.0f, last);
    EXPECT_EQ(marks.sectionCount(), 8) << "fixed size";
    EXPECT_EQ(marks.quadCount(), 7) << "the oldest kept section lost its predecessor";
    marks.update(1.0f);
    EXPECT_NEAR(marks.alphaOf(marks.section(last)), 0.5f, 1e-5f);
    // Brings the age of the newest section to 2.5 s, past the 2 s fade.
    marks.update(1.5f);
    EXPECT_EQ(marks.quadCount(), 0) << "faded out";
    marks.clear();
    // An index kept from before clear() must yield null, not the section that used to be there.
    EXPECT_EQ(marks.joined(last), nullptr);
}

TEST(CrackPattern, SameSeedSameCracksAllStartingAtTheImpact) {
    std::vector<CrackSegment> a, b, c;
    makeCrackPattern(5, {0.3f, 0.6f}, 16.0f / 9.0f, 12, a);
    makeCrackPattern(5, {0.3f, 0.6f}, 16.0f / 9.0f, 12, b);
    makeCrackPattern(6, {0.3f, 0.6f}, 16.0f / 9.0f, 12, c);
    ASSERT_GT(a.size(), 12u * 3);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].a, b[i].a);
    // Two seeds may happen to give equally many segments, so the patterns count as the same only
    // if the last end point matches too.
    EXPECT_FALSE(a.size() == c.size() && a.back().b == c.back().b) << "another seed, another pattern";
    // The impact is given as fractions of the picture, but the segments have x stretched by the
    // aspect ratio: 0.3 x 16/9 = 0.533, with y left at 0.6.
    const Vec2 impact(0.3f * 16.0f / 9.0f, 0.6f);
    int fromImpact = 0;
    for (const CrackSegment& s : a) fromImpact += glm::distance(s.a, impact) < 1e-6f ? 1 : 0;
    EXPECT_EQ(fromImpact, 12) << "one crack per requested line leaves the impact point";
}

}  // namespace
}  // namespace eng
