// The endless road's tile step with map 12's tiles and decorations: a frame in which the road is
// far enough ahead (most frames: one distance and out), and a frame that attaches a tile with its
// hills, obstacle and prop (the bike kept at the last tile, old tiles removed as a ride does).
#include <benchmark/benchmark.h>

#include <deque>

#include "bench/game/bench_game_env.h"
#include "engine/scene/resources.h"
#include "game/modes/roadGenerate.h"

namespace {

eng::GameObject* res(const char* name) { return &eng::Resources::instance().load(name); }

struct Road {
    eng::World world;
    kaasu::roadGenerate* gen = nullptr;
    eng::GameObject* bike = nullptr;

    Road() {
        kaasu::bench::prepareHeadlessWorld(world);
        bike = &world.createObject("mopo");
        gen = &world.createObject("roadGenerate").addComponent<kaasu::roadGenerate>();
        kaasu::roadGenerate& g = *gen;
        g.roadPref_Straight = res("road_straight");
        g.roadPrefR_Light = res("road_R_light");
        g.roadPrefL_Light = res("road_L_light");
        g.roadPrefR_Easy = res("road_R_easy");
        g.roadPrefL_Easy = res("road_L_easy");
        g.roadPrefR_Medium = res("road_R_medium");
        g.roadPrefL_Medium = res("road_L_medium");
        g.roadPrefR_Hard = res("road_R_hard");
        g.roadPrefL_Hard = res("road_L_hard");
        g.roadPrefR_Extreme = res("road_R_extreme");
        g.roadPrefL_Extreme = res("road_L_extreme");
        g.roadPref_Up = res("road_up");
        g.roadPref_Down = res("road_down");
        g.roadPref_LeanR = res("road_leanR");
        g.roadPref_LeanL = res("road_leanL");
        g.hillsCount = {res("roadhill1"), res("roadhill2"), res("roadhill3")};
        g.obstaclesCount = {res("roadbarrier"), res("roadcones"), res("roadcrates")};
        g.propsCount = {res("roadfir"), res("roadtree"), res("roadsign"), res("roadlamp")};
        // Map 12's settings.
        g.roadHardess = 30;
        g.hillsPercentage = 30;
        g.spoilers = 15;
        g.sideProps = 60;
        g.maxRoadHeight = 20;
        for (int i = 0; i < 62; ++i) world.frame(eng::Time::headlessFrame);
    }
};

void BM_RoadTileStepNothingToBuild(benchmark::State& state) {
    kaasu::bench::startSilentGame();
    Road road;
    road.bike->transform().setPosition(road.gen->lastTile->transform().position() + eng::Vec3(0.0f, 0.0f, -100.0f));
    for (auto _ : state) road.gen->update();
}
BENCHMARK(BM_RoadTileStepNothingToBuild);

void BM_RoadTileStepAttachingATile(benchmark::State& state) {
    kaasu::bench::startSilentGame();
    Road road;
    std::deque<eng::Ref<eng::GameObject>> laid;
    for (auto _ : state) {
        eng::GameObject* last = road.gen->lastTile.get();
        road.bike->transform().setPosition(last->transform().position());
        road.world.frame(0.0f);   // a frame of no physics step: the tile step, then the removals
        if (road.gen->lastTile.get() != last) laid.emplace_back(road.gen->lastTile.get());
        // Keep about as many tiles as a ride keeps, so the world does not grow without end.
        if (laid.size() > 12) {
            if (eng::GameObject* old = laid.front().get()) road.world.destroy(*old);
            laid.pop_front();
        }
    }
    state.counters["tiles"] = static_cast<double>(laid.size());
}
BENCHMARK(BM_RoadTileStepAttachingATile)->Unit(benchmark::kMicrosecond);

}  // namespace
