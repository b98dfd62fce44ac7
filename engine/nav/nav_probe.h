#pragma once
// A developer probe of the navigation: once a mesh is baked and an object named `startObject`
// exists, one agent with plain car settings starts there and drives to `goal`. The run report's
// "nav_probe" section says how it went:
//   {"status": the path's status at the start ("complete", "partial", "none"),
//    "path_m": that path's length, "arrived_s": seconds of game time from the start to within
//    1 m of the goal (null until then), "position": where the probe is now}.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world_system.h"
#include "engine/nav/nav_settings.h"

namespace eng {

class World;
class NavAgent;

class NavProbe : public WorldSystem {
public:
    explicit NavProbe(World& world) : world_(world) {}
    int order() const override { return -10; }   // before the crowd steps, so it drives this frame

    void configure(std::string startObject, Vec3 goal);
    void afterUpdate(World& world) override;
    nlohmann::json report() const;

private:
    void start();

    World& world_;
    std::string startObject_;
    Vec3 goal_{0.0f};
    bool configured_ = false;
    Ref<NavAgent> agent_;
    bool started_ = false;
    double startTime_ = 0.0;
    NavPath path_;
    double arrivedAfter_ = -1.0;
};

}  // namespace eng
