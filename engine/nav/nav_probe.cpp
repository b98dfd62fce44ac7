/*
 * Spawns one car-like agent and times its drive to a goal. Once configured, afterUpdate retries
 * start every frame until a mesh and the start object exist, then watches the agent until it first
 * arrives. The report can be read at any point and holds null for what has not happened.
 */
#include "engine/nav/nav_probe.h"

#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"

namespace eng {
namespace {

// A plain car.
constexpr float carSpeed = 10.0f;          // m/s
constexpr float carRadius = 1.0f;          // metres
constexpr float carHeight = 1.6f;          // metres
constexpr int carAvoidance = 2;            // medium
constexpr float arrivedWithin = 1.0f;      // metres of the goal, along the path

}  // namespace

void NavProbe::configure(std::string startObject, Vec3 goal) {
    startObject_ = std::move(startObject);
    goal_ = goal;
    configured_ = true;
}

void NavProbe::start() {
    NavSystem* nav = world_.trySystem<NavSystem>();
    if (!nav || !nav->mesh()) return;
    const GameObject* from = world_.tryFind(startObject_);
    if (!from) return;
    const Vec3 at = from->transform().position();
    GameObject& o = world_.createObject("navprobe");
    o.transform().setPosition(at);
    NavAgent& a = o.addComponent<NavAgent>();
    a.speed = carSpeed;
    a.radius = carRadius;
    a.height = carHeight;
    a.avoidanceQuality = carAvoidance;
    agent_ = &a;
    started_ = true;
    startTime_ = world_.time().time;
    // Queried once, for the report only; the agent gets its own path from the crowd through
    // setDestination.
    path_ = nav->findPath(at, goal_);
    // Must come before setDestination: a warp takes the agent out of the crowd, which clears its
    // destination.
    a.warp(at);
    a.setDestination(goal_);
}

void NavProbe::afterUpdate(World& world) {
    if (!configured_) return;
    if (!started_) start();
    const NavAgent* a = agent_.get();
    if (!a || arrivedAfter_ >= 0.0) return;
    // A partial path never counts as arrival, so a probe that halts at the closest reachable point
    // keeps arrived_s null.
    if (a->hasPath() && !a->pathPending() && a->pathStatus() == NavPathStatus::Complete &&
        a->remainingDistance() <= arrivedWithin)
        arrivedAfter_ = world.time().time - startTime_;
}

nlohmann::json NavProbe::report() const {
    nlohmann::json r = {{"status", navPathStatusName(path_.status)},
                        {"path_m", path_.length},
                        {"arrived_s", nullptr},
                        {"position", nullptr}};
    if (arrivedAfter_ >= 0.0) r["arrived_s"] = arrivedAfter_;
    if (const NavAgent* a = agent_.get()) {
        const Vec3 p = a->transform().position();
        r["position"] = {p.x, p.y, p.z};
    }
    return r;
}

}  // namespace eng
