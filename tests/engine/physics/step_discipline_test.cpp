// The fixed step is reproducible bit for bit and, once warmed up, allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/physics/physics_wheel.h"
#include "physics_scene.h"

namespace {
// The total covers the whole process, gtest's own allocations included, so the tests compare two
// readings and never expect an absolute value.
std::atomic<long> allocations{0};
}

// Counts every allocation of this test program (the engine's containers go through here).
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, so a zero-sized
    // request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwarding to the single-object form counts an array allocation once; an increment here as well
// would count it twice.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// The replaced forms of new take their memory from malloc, so each matching delete has to give it
// back through free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace eng {
namespace {

// A busy little scene: a car on wheels driving through a trigger among boxes, a kinematic pusher.
struct BusyScene {
    PhysicsWorld world;
    PhysicsBody* car = nullptr;
    PhysicsBody* pusher = nullptr;
    std::vector<RayHit> hits;

    BusyScene() {
        test::addGround(world);
        BodySettings gate;
        gate.type = BodyType::Static;
        gate.position = Vec3(0.0f, 1.0f, 8.0f);
        ShapeSettings zone;
        zone.size = Vec3(6.0f, 2.0f, 1.0f);
        zone.trigger = true;
        world.createBody(gate).createShape(zone);
        // Twelve boxes form a wall four wide and three high: i % 4 picks the column and i / 4 the
        // layer. Box 7 is column 3, layer 1, at x = -1.5 and y = 1.55.
        for (int i = 0; i < 12; ++i) test::addBox(world, Vec3(-6.0f + (i % 4) * 1.5f, 0.5f + (i / 4) * 1.05f, 4.0f));
        BodySettings s;
        s.mass = 800.0f;
        s.position = Vec3(3.0f, 0.6f, 0.0f);
        s.canSleep = false;
        car = &world.createBody(s);
        ShapeSettings frame;
        frame.size = Vec3(1.6f, 0.5f, 3.6f);
        frame.position = Vec3(0.0f, 0.4f, 0.0f);
        car->createShape(frame);
        for (Vec3 p : {Vec3(-0.7f, 0, 1.3f), Vec3(0.7f, 0, 1.3f), Vec3(-0.7f, 0, -1.3f), Vec3(0.7f, 0, -1.3f)}) {
            WheelSettings w;
            w.position = p;
            PhysicsWheel& wheel = world.createWheel(*car, w);
            // The wheels behind the body's origin drive and the front ones steer. A negative angle
            // turns left, towards -x, which bends the car from x = 3 towards the gate centred on x
            // = 0.
            if (p.z < 0.0f) wheel.setMotorTorque(250.0f);
            else wheel.setSteerAngle(-6.0f);
        }
        pusher = &test::addBox(world, Vec3(-8.0f, 0.6f, 4.0f), Vec3(1.0f), 1.0f, BodyType::Kinematic);
    }

    void step(int i) {
        // The target depends on i alone, so two scenes given the same i get the same input. It
        // sweeps from x = -8 to -2.03 at i = 199, then jumps back to -8 at i = 200.
        pusher->movePosition(Vec3(-8.0f + 0.03f * static_cast<float>(i % 200), 0.6f, 4.0f));
        car->addRelativeForce(Vec3(0.0f, 0.0f, 100.0f));
        world.step();
        // The result vector belongs to the scene so that its capacity can carry over between
        // steps; a local vector would have to allocate again whenever the ray hits something.
        world.rayCastAll(Vec3(0.0f, 5.0f, 4.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, hits);
    }
};

TEST(StepDiscipline, SameScenesStepIdentically) {
    BusyScene first;
    BusyScene second;
    for (int i = 0; i < 300; ++i) {
        // The two worlds are stepped in turn, so state leaking from one world into the other could
        // show up as a difference too.
        first.step(i);
        second.step(i);
    }
    ASSERT_EQ(first.world.bodies().size(), second.world.bodies().size());
    // Bodies are paired by index, which works because both constructors create them in the same
    // order. The comparisons are exact, with no tolerance.
    for (std::size_t i = 0; i < first.world.bodies().size(); ++i) {
        const PhysicsBody& a = *first.world.bodies()[i];
        const PhysicsBody& b = *second.world.bodies()[i];
        EXPECT_EQ(a.position(), b.position()) << "body " << i;
        EXPECT_EQ(a.rotation(), b.rotation()) << "body " << i;
        EXPECT_EQ(a.velocity(), b.velocity()) << "body " << i;
    }
    EXPECT_GT(first.car->position().z, 3.0f) << "the scene did move";
}

TEST(StepDiscipline, WarmedUpStepsAllocateNothing) {
    const long start = allocations.load();
    BusyScene scene;
    // If the replaced operators were not in use, the counter would stay at zero and the final
    // check would pass without proving anything.
    ASSERT_GT(allocations.load(), start) << "the counter sees the engine's allocations";
    // The warm-up covers one full sweep of the pusher, and the measured steps 200 to 399 repeat
    // that same sweep.
    for (int i = 0; i < 200; ++i) scene.step(i);
    const long before = allocations.load();
    for (int i = 200; i < 400; ++i) scene.step(i);
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace eng
