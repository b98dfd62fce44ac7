// Core costs the frame depends on: instantiating a bike-sized template, a frame over a big
// scene whose components do nothing, and typed component lookups.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

using namespace eng;

namespace {

struct Idle : Component {
    // The root's link stays unset, a branch points at the root and a leaf at its branch, so the
    // targets all lie inside the template.
    Ref<GameObject> link;
};

std::string numbered(int i) {
    std::string s = "o";
    s += std::to_string(i);
    return s;
}

// Google Benchmark may enter a benchmark function several times, so this registration is repeated
// and has to tolerate that.
void registerIdle() { Registry::instance().component<Idle>("Idle").field("link", &Idle::link); }

// 200 objects: a root with 20 branches of 9 children, each with one component referring to its parent.
GameObject& makeTemplate(World& templates) {
    GameObject& root = templates.createObject("template");
    root.addComponent<Idle>();
    // With the root this makes 1 + 20 + 20 * 9 = 201 objects.
    for (int b = 0; b < 20; ++b) {
        GameObject& branch = templates.createObject("branch", &root.transform());
        branch.addComponent<Idle>().link = &root;
        for (int c = 0; c < 9; ++c) {
            GameObject& leaf = templates.createObject("leaf", &branch.transform());
            leaf.addComponent<Idle>().link = &branch;
        }
    }
    return root;
}

void BM_Instantiate200(benchmark::State& state) {
    registerIdle();
    World templates;
    templates.setTemplateWorld(true);
    GameObject& t = makeTemplate(templates);
    World world;
    for (auto _ : state) {
        GameObject& copy = world.instantiate(t);
        benchmark::DoNotOptimize(&copy);
        // Removing the copy is kept off the clock. The destroyed objects go in the next frame, so
        // a zero-length one runs here; without it copies would pile up from one iteration to the
        // next.
        state.PauseTiming();
        world.destroy(copy);
        world.frame(0.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate200)->Unit(benchmark::kMicrosecond);

void BM_Frame5000(benchmark::State& state) {
    registerIdle();
    World world;
    // Names repeat: 5000 objects share 50 names, 100 objects to each.
    for (int i = 0; i < 5000; ++i) world.createObject(numbered(i % 50)).addComponent<Idle>();
    for (auto _ : state) world.frame(Time::headlessFrame);
}
BENCHMARK(BM_Frame5000)->Unit(benchmark::kMicrosecond);

struct Sought : Component {};
struct Hearing {
    virtual ~Hearing() = default;
};
struct Heard : Component, Hearing {};

// The sought component sits last among eight on the object, the common worst case of a lookup.
template <class T, class Last>
void lookupLastOfEight(benchmark::State& state) {
    registerIdle();
    Registry::instance().component<Sought>("Sought");
    Registry::instance().component<Heard>("Heard");
    World world;
    GameObject& o = world.createObject("o");
    for (int i = 0; i < 7; ++i) o.addComponent<Idle>();
    o.addComponent<Last>();
    for (auto _ : state) benchmark::DoNotOptimize(o.tryComponent<T>());
}
void BM_TryComponentLastOfEight(benchmark::State& state) { lookupLastOfEight<Sought, Sought>(state); }
BENCHMARK(BM_TryComponentLastOfEight);
void BM_TryInterfaceLastOfEight(benchmark::State& state) { lookupLastOfEight<Hearing, Heard>(state); }
BENCHMARK(BM_TryInterfaceLastOfEight);

void BM_FindByName(benchmark::State& state) {
    World world;
    // Names are unique here, and the one looked up below belongs to the last object created.
    for (int i = 0; i < 5000; ++i) world.createObject(numbered(i));
    for (auto _ : state) benchmark::DoNotOptimize(world.tryFind("o4999"));
}
BENCHMARK(BM_FindByName);

}  // namespace
