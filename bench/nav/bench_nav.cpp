// Navigation: baking the towns (target under 300 ms, the scene-load budget), and one crowd
// frame of 30 cars and one obstacle on newcity (target under 0.1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/resources.h"
#include "game/game_types.h"

namespace {

void setUp() {
    static const bool done = (eng::setLogQuiet(true), kaasu::registerGameTypes(), true);
    (void)done;
}

// The streets run every 100 m from -250 to 250; cars go round the 100 m squares between them.
constexpr float street[] = {-250.0f, -150.0f, -50.0f, 50.0f, 150.0f, 250.0f};

// Gathers the town's colliders and bakes them, as its surface does when it starts.
void bakeTown(benchmark::State& state, const char* resource) {
    setUp();
    eng::World world;
    eng::GameObject& town = world.instantiate(eng::Resources::instance().load(resource));   // not stepped: no bake yet
    const eng::NavMeshSurface& surface = *town.tryComponent<eng::NavMeshSurface>();
    int polygons = 0;
    for (auto _ : state) {
        const eng::NavGeometry g = eng::gatherStaticColliders(town, surface.walkableTags);
        auto mesh = eng::NavMesh::bake(g, surface.settings, {1.0f, 1.0f, 3.0f, 1.0f});
        polygons = mesh->polygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
}

void BM_BakeNewcity(benchmark::State& state) { bakeTown(state, "newcity"); }
void BM_BakePelicity(benchmark::State& state) { bakeTown(state, "pelicity"); }
BENCHMARK(BM_BakeNewcity)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BakePelicity)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CrowdFrame30Cars(benchmark::State& state) {
    setUp();
    eng::World world;
    eng::GameObject& town = world.instantiate(eng::Resources::instance().load("newcity"));
    (void)town;
    world.frame(1.0f / 60.0f);   // the surface bakes
    std::vector<eng::NavAgent*> cars;
    for (int i = 0; i < 30; ++i) {
        eng::GameObject& o = world.createObject("car");
        eng::NavAgent& a = o.addComponent<eng::NavAgent>();
        a.speed = 10.0f;   // a traffic car: 10 m/s, 1 m round, medium avoidance
        a.radius = 1.0f;
        a.avoidanceQuality = 2;
        const float x = street[i % 6], z = street[(i / 6) % 6] + 20.0f;
        a.warp({x, 0.0f, z});
        a.setDestination({street[(i + 2) % 6], 0.0f, street[(i / 6 + 3) % 6]});
        cars.push_back(&a);
    }
    eng::GameObject& bike = world.createObject("bike");
    bike.transform().setPosition({50.0f, 0.5f, 60.0f});
    bike.addComponent<eng::NavObstacle>().radius = 1.0f;
    for (int i = 0; i < 120; ++i) world.frame(1.0f / 60.0f);   // paths found, everyone moving
    eng::NavSystem& nav = world.system<eng::NavSystem>();
    for (auto _ : state) nav.afterUpdate(world);
    state.counters["on_mesh"] = nav.agentsOnMesh();
}
BENCHMARK(BM_CrowdFrame30Cars)->Unit(benchmark::kMicrosecond);

}  // namespace
