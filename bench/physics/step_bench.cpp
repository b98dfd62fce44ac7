// One fixed step of a riding scene: a bike on two wheels, 50 dynamic boxes, 20 kinematic cars
// driving circles and a static ground mesh of 20 000 triangles. The same bodies also go into a
// bare Bullet world stepped directly, and BM_OursOverBare reports the ratio of the two.
//   awake 0: boxes resting (they fall asleep, as in play); 1: boxes kept awake.
//   cars  0: car boxes ride above the road (a car body on its wheels);
//         1: car boxes touch the road and have static contacts turned on, so they report them;
//         2: they touch the road without static contacts, the default (the bare world never has them).
#include <benchmark/benchmark.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_wheel.h"
#include "engine/physics/physics_world.h"

namespace {

using eng::Vec3;

// The bare scene steps by this length and both scenes move their cars by it, but OurScene's
// world.step() takes no length. It therefore has to equal the step PhysicsWorld uses, or the two
// worlds would simulate different spans of time.
constexpr float kStep = 0.02f;
constexpr int kCells = 100;       // 100 x 100 cells, two triangles each: 20 000 triangles
// The mesh spans 200 m, from -100 to 100 on x and z. The widest car circle has a radius of 77.5 m,
// so the cars stay over it.
constexpr float kCellSize = 2.0f; // metres
constexpr int kBoxes = 50;
constexpr int kCars = 20;
constexpr float kCarSpeed = 10.0f;  // m/s

// Both worlds and the starting heights of boxes, cars and bike use this one function. The mesh
// matches it exactly only at its vertices and is flat between them.
float terrainHeight(float x, float z) { return 1.5f * std::sin(x / 20.0f) * std::cos(z / 25.0f); }

// Vertices lie row by row along x, 101 to a row, so vertex (i, j) has index j * 101 + i. The index
// loop depends on that order.
struct Terrain {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    Terrain() {
        const float origin = -0.5f * kCells * kCellSize;
        for (int j = 0; j <= kCells; ++j)
            for (int i = 0; i <= kCells; ++i) {
                const float x = origin + i * kCellSize;
                const float z = origin + j * kCellSize;
                vertices.emplace_back(x, terrainHeight(x, z), z);
            }
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i) {
                // Rows are kCells + 1 vertices long, hence the step to c. The first cell has a =
                // 0, b = 1, c = 101, d = 102 and gives triangles (0, 101, 1) and (1, 101, 102),
                // both wound so that their normals point up.
                const std::uint32_t a = static_cast<std::uint32_t>(j * (kCells + 1) + i);
                const std::uint32_t b = a + 1;
                const std::uint32_t c = a + static_cast<std::uint32_t>(kCells + 1);
                const std::uint32_t d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
    }
};

// Built on the first call, which a scene constructor makes before any timing starts, and then
// shared by every scene of the run.
const Terrain& terrain() {
    static const Terrain t;
    return t;
}

// A field of boxes in the middle, clear of the cars' circles and of the bike's.
Vec3 boxSpot(int i) {
    // Ten columns and five rows, 4 m apart: box 23 is in column 3, row 2, at x = -6, z = 0. These
    // coordinates are all even, so each box centre is straight above a mesh vertex, where the
    // height is exact.
    const float x = -18.0f + 4.0f * static_cast<float>(i % 10);
    const float z = -8.0f + 4.0f * static_cast<float>(i / 10);
    return Vec3(x, terrainHeight(x, z) + 0.6f, z);
}

// Car k drives a circle; its pose at time t.
void carPose(int k, float t, float lift, Vec3& position, float& heading) {
    // Each car has its own circle, and dividing the speed by the radius gives them all the same 10
    // m/s. Car 4 has a radius of 40 m and turns 0.25 rad/s, which is 0.005 rad a step.
    const float radius = 30.0f + 2.5f * static_cast<float>(k);
    const float angle = static_cast<float>(k) * 0.7f + t * kCarSpeed / radius;
    position = Vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    // 0.75 is half the car's height, so without lift the underside is level with the ground below
    // the centre.
    position.y = terrainHeight(position.x, position.z) + 0.75f + lift;
    // A turn of -angle about y points the local z axis, the car's 4 m side, along the direction of
    // travel.
    heading = -angle;
}

constexpr Vec3 kCarSize{2.0f, 1.5f, 4.0f};
constexpr Vec3 kBikeStart{0.0f, 0.0f, -30.0f};

// Bodies are created and held by the world; bike and cars are only borrowed pointers into it.
// Sizes, masses and places have to stay equal to those in BareScene, or the ratio compares
// different work.
struct OurScene {
    eng::PhysicsWorld world;
    eng::PhysicsBody* bike = nullptr;
    std::vector<eng::PhysicsBody*> cars;
    float time = 0.0f;
    float lift = 0.0f;

    OurScene(bool boxesAwake, int carMode) : lift(carMode == 0 ? 0.3f : 0.0f) {
        eng::BodySettings ground;
        ground.type = eng::BodyType::Static;
        eng::PhysicsBody& g = world.createBody(ground);
        eng::ShapeSettings mesh;
        mesh.type = eng::ShapeType::Mesh;
        mesh.vertices = terrain().vertices;
        mesh.indices = terrain().indices;
        g.createShape(mesh);

        eng::BodySettings bikeSettings;
        bikeSettings.mass = 200.0f;
        bikeSettings.position = kBikeStart + Vec3(0.0f, terrainHeight(kBikeStart.x, kBikeStart.z) + 0.9f, 0.0f);
        // Both wheels lie on the centre line and give no support sideways, so without this the
        // bike could tip over.
        bikeSettings.constraints = eng::Constraints::FreezeRotationZ;
        bike = &world.createBody(bikeSettings);
        eng::ShapeSettings frame;
        frame.size = Vec3(0.4f, 0.5f, 1.6f);
        frame.position = Vec3(0.0f, 0.4f, 0.0f);
        bike->createShape(frame);
        // The front wheel (positive z) is steered and the rear one driven, both by constant
        // amounts, so step() needs no input for the bike.
        for (float z : {0.8f, -0.8f}) {
            eng::WheelSettings wheel;
            wheel.position = Vec3(0.0f, 0.0f, z);
            wheel.radius = 0.3f;
            eng::PhysicsWheel& w = world.createWheel(*bike, wheel);
            if (z < 0.0f) w.setMotorTorque(150.0f);
            else w.setSteerAngle(8.0f);
        }

        for (int i = 0; i < kBoxes; ++i) {
            eng::BodySettings box;
            box.position = boxSpot(i);
            box.mass = 20.0f;
            box.canSleep = !boxesAwake;
            // The size comes from the ShapeSettings defaults, which have to match the 1 m cube
            // that BareScene spells out in boxShape.
            world.createBody(box).createShape(eng::ShapeSettings{});
        }
        for (int k = 0; k < kCars; ++k) {
            eng::BodySettings car;
            car.type = eng::BodyType::Kinematic;
            float heading = 0.0f;
            carPose(k, 0.0f, lift, car.position, heading);
            car.rotation = glm::angleAxis(heading, Vec3(0.0f, 1.0f, 0.0f));
            car.staticContacts = carMode == 1;
            eng::PhysicsBody& body = world.createBody(car);
            eng::ShapeSettings shell;
            shell.size = kCarSize;
            body.createShape(shell);
            cars.push_back(&body);
        }
    }

    // Time moves on first, so the cars are given their pose for the end of the step, about 0.2 m
    // further on. The targets must be set before world.step() so that this step carries them out.
    void step() {
        time += kStep;
        for (int k = 0; k < kCars; ++k) {
            Vec3 position;
            float heading = 0.0f;
            carPose(k, time, lift, position, heading);
            cars[static_cast<std::size_t>(k)]->movePosition(position);
            cars[static_cast<std::size_t>(k)]->moveRotation(glm::angleAxis(heading, Vec3(0.0f, 1.0f, 0.0f)));
        }
        world.step();
    }
};

// The member order matters. The world keeps pointers to the four objects above it, the mesh shape
// reads the vertex and index arrays, and the bodies point to the shapes. Members are destroyed in
// reverse order, so each user goes before what it uses.
struct BareScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btBvhTriangleMeshShape> mesh;
    btTriangleInfoMap edges;
    btRigidBody* ground = nullptr;
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape carShape{btVector3(kCarSize.x * 0.5f, kCarSize.y * 0.5f, kCarSize.z * 0.5f)};
    btBoxShape frameShape{btVector3(0.2f, 0.25f, 0.8f)};
    btCompoundShape bikeShape;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* bike = nullptr;
    std::vector<btRigidBody*> cars;
    float time = 0.0f;
    float lift = 0.0f;

    // Bullet's function expects the triangle's object first, so the two wrappers are passed in
    // swapped order; it leaves the contact alone when that shape is not a triangle.
    static bool adjustEdges(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                            const btCollisionObjectWrapper* wrap1, int part1, int index1) {
        btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1);
        return true;
    }

    // Here carMode only chooses the lift, so modes 1 and 2 build the same bare scene.
    BareScene(bool boxesAwake, int carMode) : lift(carMode == 0 ? 0.3f : 0.0f) {
        if (!gContactAddedCallback) gContactAddedCallback = adjustEdges;  // ours, when it is installed, does the same
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // Bullet's vertex array stores pointers and copies nothing, so these vectors are filled
        // before it is made and must not be resized afterwards.
        for (const Vec3& v : terrain().vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
        for (std::uint32_t i : terrain().indices) indices.push_back(static_cast<int>(i));
        meshData = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices.size() / 3), indices.data(),
                                                                3 * sizeof(int), static_cast<int>(vertices.size() / 3),
                                                                vertices.data(), 3 * sizeof(float));
        mesh = std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true);
        // The usual Bullet treatment of a mesh ground, as in our world: contacts slide over the
        // inner edges (without it resting boxes rock on them and never sleep).
        btGenerateInternalEdgeInfo(mesh.get(), &edges);
        ground = add(0.0f, mesh.get(), btTransform::getIdentity(), false);  // static: sleeps, as Bullet's ground does
        // Bullet calls the contact-added callback only for objects with this flag; without it the
        // edge data would go unused.
        ground->setCollisionFlags(ground->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);

        // The compound lifts the frame 0.4 m above the body's origin, which remains the centre of
        // mass and the height of the strut mounts.
        bikeShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.4f, 0.0f)), &frameShape);
        const btVector3 bikeAt(kBikeStart.x, terrainHeight(kBikeStart.x, kBikeStart.z) + 0.9f, kBikeStart.z);
        bike = add(200.0f, &bikeShape, btTransform(btQuaternion::getIdentity(), bikeAt), true);
        bike->setAngularFactor(btVector3(1.0f, 1.0f, 0.0f));  // it rides straight along z: keeps its roll
        for (int i = 0; i < kBoxes; ++i) {
            const Vec3 p = boxSpot(i);
            btRigidBody* box = add(20.0f, &boxShape, btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)), false);
            if (boxesAwake) box->setActivationState(DISABLE_DEACTIVATION);
        }
        for (int k = 0; k < kCars; ++k) {
            btRigidBody* car = add(0.0f, &carShape, carTransform(k, 0.0f), false);
            // Zero mass made add() register the car as static, and Bullet's default filter pairs
            // no static body with another, so cars and ground never meet. The flag then lets
            // Bullet work out the car's velocity from its successive poses.
            car->setCollisionFlags(car->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Adding a static body puts it to sleep, and Bullet skips the velocity update of
            // sleeping kinematic bodies, so this has to come after add().
            car->setActivationState(DISABLE_DEACTIVATION);
            cars.push_back(car);
        }
    }

    btTransform carTransform(int k, float t) const {
        Vec3 p;
        float heading = 0.0f;
        carPose(k, t, lift, p, heading);
        return btTransform(btQuaternion(btVector3(0, 1, 0), heading), btVector3(p.x, p.y, p.z));
    }

    // Zero mass keeps zero inertia and makes the body static. The bodies vector owns the result
    // and the world only refers to it; the returned pointer stays valid as the vector grows.
    btRigidBody* add(float mass, btCollisionShape* shape, const btTransform& at, bool bikeBody) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = at;
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* body = bodies.back().get();
        // Impulses do not wake a sleeping Bullet body, so the bike must never fall asleep or
        // wheels() would stop moving it.
        if (bikeBody) body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body);
        return body;
    }

    // The bike's two struts: a ray each, a spring and damper, a push along the strut.
    void wheels() {
        const btTransform& t = bike->getWorldTransform();
        const btVector3 up = t.getBasis().getColumn(1);
        for (float z : {0.8f, -0.8f}) {
            const btVector3 mount = t * btVector3(0.0f, 0.0f, z);
            const btVector3 from = mount + up * 0.3f;
            const btVector3 to = mount - up * 0.9f;
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            world.rayTest(from, to, ray);
            if (!ray.hasHit()) continue;
            // The ray is 1.2 m long and starts 0.3 m above the mount; taking off that 0.3 m and
            // the 0.3 m wheel radius leaves the strut's extension. A hit fraction of 0.6 gives
            // 0.72 - 0.6 = 0.12 m.
            const float extension = ray.m_closestHitFraction * 1.2f - 0.6f;
            const btVector3 arm = ray.m_hitPointWorld - t.getOrigin();
            const float rate = bike->getVelocityInLocalPoint(arm).dot(up);
            // At 0.12 m the spring gives 35000 * 0.03 = 1050 N, and sinking at 0.1 m/s adds 450 N
            // of damping. The floor of zero means a strut can push the bike up but never pull it
            // down.
            const float force = btMax(0.0f, 35000.0f * (0.15f - extension) - 4500.0f * rate);
            bike->applyImpulse(up * (force * kStep), arm);
        }
        // 400 N on 200 kg adds 0.04 m/s a step until the bike reaches 8 m/s; acting on the centre
        // of mass, it does not pitch the bike.
        if (bike->getLinearVelocity().z() < 8.0f) bike->applyCentralImpulse(btVector3(0.0f, 0.0f, 400.0f * kStep));
    }

    // Car poses and strut impulses go in before the simulation call, so that the same step uses
    // them.
    void step() {
        time += kStep;
        for (int k = 0; k < kCars; ++k) cars[static_cast<std::size_t>(k)]->setWorldTransform(carTransform(k, time));
        wheels();
        // The time passed equals the fixed step, so each call runs exactly one substep and carries
        // nothing over.
        world.stepSimulation(kStep, 1, kStep);
    }

    ~BareScene() {
        // The bodies are destroyed before the world, whose own destructor still walks through its
        // objects, so they have to be taken out first.
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }
};

constexpr int kWarmUpSteps = 500;  // ten seconds: resting boxes are asleep, the bike is circling

void BM_PhysicsWorldStep(benchmark::State& state) {
    // Building and warming up happen before the timed loop. The scene then runs on from one
    // iteration to the next and is not reset.
    OurScene scene(state.range(0) != 0, static_cast<int>(state.range(1)));
    for (int i = 0; i < kWarmUpSteps; ++i) scene.step();
    for (auto _ : state) scene.step();
}

void BM_BareBulletStep(benchmark::State& state) {
    BareScene scene(state.range(0) != 0, static_cast<int>(state.range(1)));
    for (int i = 0; i < kWarmUpSteps; ++i) scene.step();
    for (auto _ : state) scene.step();
}

// Both worlds stepped in turn, so they see the same machine state; reports microseconds per step
// of each and their ratio (target below 1.3, our step below 300 µs).
void BM_OursOverBare(benchmark::State& state) {
    OurScene ours(state.range(0) != 0, static_cast<int>(state.range(1)));
    BareScene bare(state.range(0) != 0, static_cast<int>(state.range(1)));
    for (int i = 0; i < kWarmUpSteps; ++i) {
        ours.step();
        bare.step();
    }
    using Clock = std::chrono::steady_clock;
    // Each world needs its own total, because the time the benchmark library measures covers both
    // steps together.
    Clock::duration oursTime{};
    Clock::duration bareTime{};
    std::int64_t steps = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.step();
        // One reading ends our step and starts the bare one, so no time between them is lost.
        const auto t1 = Clock::now();
        bare.step();
        const auto t2 = Clock::now();
        oursTime += t1 - t0;
        bareTime += t2 - t1;
        ++steps;
    }
    // A mean over all steps: 30 000 µs over 100 steps is 300 µs. The loop runs at least once, so
    // steps is not zero here.
    const double oursUs = std::chrono::duration<double, std::micro>(oursTime).count() / static_cast<double>(steps);
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / static_cast<double>(steps);
    state.counters["ours_us"] = oursUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = oursUs / bareUs;
}

// The order of the names and values must match the range(0) and range(1) the benchmarks read. Each
// benchmark gets six cases.
void sceneArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"awake", "cars"});
    for (int awake : {0, 1})
        for (int cars : {0, 1, 2}) b->Args({awake, cars});
}

BENCHMARK(BM_PhysicsWorldStep)->Apply(sceneArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStep)->Apply(sceneArgs)->Unit(benchmark::kMicrosecond);
// The time column of this one is the sum of both steps; the separate figures are in its counters.
BENCHMARK(BM_OursOverBare)->Apply(sceneArgs)->Unit(benchmark::kMicrosecond);

}  // namespace
