#include "engine/nav/nav_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/angles.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/render/camera_view.h"

namespace eng {
namespace {

constexpr float minTurnSpeed = 0.05f;   // m/s: slower than this an agent keeps its heading
constexpr float queryRangeRadii = 12.0f;   // neighbours are looked for this many radii away
constexpr float optimiseRangeRadii = 30.0f;
constexpr float lightQueryRangeRadii = 4.0f;   // how far a light agent looks for neighbours and walls
// A light-when-unseen agent steers fully while the camera sees a sphere this big round it
// (metres; a car's length) within fullDetailDistance, or while it is within nearDistance.
constexpr float seenRadius = 3.0f;
constexpr float fullDetailDistance = 120.0f;
constexpr float nearDistance = 30.0f;

// Whether an agent that allows it steers light now.
bool steersLight(const NavAgent& a, const CameraView& view) {
    if (!a.lightWhenUnseen || !view.hasCamera()) return false;
    const Vec3 at = a.transform().position();
    const float d2 = view.distanceSquared(at);
    if (d2 <= nearDistance * nearDistance) return false;
    return d2 > fullDetailDistance * fullDetailDistance || !view.sees(at, seenRadius);
}

Vec3 toVec(const float* v) { return {v[0], v[1], v[2]}; }

// The crowd's four avoidance qualities, from few sampled velocities to many.
void setAvoidanceQualities(dtCrowd& crowd) {
    struct Quality {
        unsigned char divisions, rings, depth;
    };
    constexpr Quality qualities[4] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = qualities[i].divisions;
        p.adaptiveRings = qualities[i].rings;
        p.adaptiveDepth = qualities[i].depth;
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

float clampedRadius(float r) { return std::clamp(r, 0.05f, NavSystem::maxRadius); }

// `light`: see NavAgent::lightWhenUnseen; `neighbours`: agents it found near in the last step.
dtCrowdAgentParams agentParams(const NavAgent& a, float maxSpeed, bool light = false, int neighbours = 0) {
    dtCrowdAgentParams p{};
    p.radius = clampedRadius(a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = p.radius * queryRangeRadii;
    p.pathOptimizationRange = p.radius * optimiseRangeRadii;
    // Detour's crowd has no priorities: the less important agent is pushed aside more.
    p.separationWeight = static_cast<float>(1 + std::clamp(a.avoidancePriority, 0, 99)) / 51.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (a.avoidanceQuality > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(a.avoidanceQuality, 1, 4) - 1);
    p.queryFilterType = 0;
    if (light) {
        // Only what is near counts, no line-of-sight shortcuts, and it samples velocities round
        // other agents only while one is near (or it would stand behind one in its way), with
        // the fewest samples.
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        if (a.avoidanceQuality > 0 && neighbours > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = 0;
        p.collisionQueryRange = p.radius * lightQueryRangeRadii;
    }
    return p;
}

// An obstacle stands in the crowd as an agent that never steers: the others see its position
// and velocity, which are written from its object every step.
dtCrowdAgentParams obstacleParams(const NavObstacle& o, float speed) {
    dtCrowdAgentParams p{};
    p.radius = clampedRadius(o.radius);
    p.height = std::max(0.1f, o.height);
    p.maxAcceleration = 0.0f;
    p.maxSpeed = speed;
    p.collisionQueryRange = p.radius * queryRangeRadii;
    p.pathOptimizationRange = p.radius * optimiseRangeRadii;
    p.separationWeight = 0.0f;
    p.updateFlags = 0;
    return p;
}

void setVelocity(dtCrowdAgent& ag, Vec3 v) {
    ag.vel[0] = v.x;
    ag.vel[1] = v.y;
    ag.vel[2] = v.z;
}

}  // namespace

NavSystem::NavSystem(World& world) : world_(world) {}

NavSystem::~NavSystem() { freeCrowd(); }

std::optional<Vec3> NavSystem::nearestPoint(Vec3 p) const {
    if (!mesh_) return std::nullopt;
    return mesh_->nearestPoint(p);
}

NavPath NavSystem::findPath(Vec3 from, Vec3 to) const {
    if (!mesh_) return {};
    return mesh_->findPath(from, to);
}

int NavSystem::agentsOnMesh() const {
    return static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](const NavAgent* a) { return a->run_.value.slot >= 0; }));
}

// ---- the mesh and the crowd -------------------------------------------------------------------

void NavSystem::setMesh(NavMeshSurface& owner, std::unique_ptr<NavMesh> mesh) {
    if (surface_ && surface_ != &owner)
        logWarning("NavMeshSurface: the mesh of \"" + owner.gameObject().name() + "\" replaces the mesh of \"" +
                   surface_->gameObject().name() + "\"");
    freeCrowd();
    mesh_ = std::move(mesh);
    surface_ = &owner;
    makeCrowd();
    for (NavAgent* a : agents_) applyHeld(*a);
}

void NavSystem::dropMesh(const NavMeshSurface& owner) {
    if (surface_ != &owner) return;
    freeCrowd();
    mesh_.reset();
    surface_ = nullptr;
}

void NavSystem::makeCrowd() {
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(maxCrowd, maxRadius, &mesh_->detourMesh())) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        logError("NavSystem: cannot set up the crowd");
        return;
    }
    *crowd_->getEditableFilter(0) = mesh_->filter();
    sinceStep_ = 0.0f;
    setAvoidanceQualities(*crowd_);
}

void NavSystem::freeCrowd() {
    for (NavAgent* a : agents_) {
        leave(*a);
        a->run_.value.waitingOffMesh = false;
    }
    for (NavObstacle* o : obstacles_) leave(*o);
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
}

// ---- agents -------------------------------------------------------------------------------------

void NavSystem::addAgent(NavAgent& agent) { agents_.push_back(&agent); }

void NavSystem::removeAgent(NavAgent& agent) {
    leave(agent);
    std::erase(agents_, &agent);
}

bool NavSystem::enter(NavAgent& agent, Vec3 meshPoint) {
    const dtCrowdAgentParams p = agentParams(agent, std::max(0.0f, agent.speed));
    const int slot = crowd_->addAgent(&meshPoint.x, &p);
    if (slot < 0) {
        logWarning("NavAgent \"" + agent.gameObject().name() + "\": the crowd is full (" + std::to_string(maxCrowd) +
                   ")");
        agent.run_.value.waitingOffMesh = true;
        return false;
    }
    agent.run_.value.slot = slot;
    agent.run_.value.waitingOffMesh = false;
    return true;
}

void NavSystem::leave(NavAgent& agent) {
    NavAgent::Runtime& r = agent.run_.value;
    if (r.slot >= 0 && crowd_) crowd_->removeAgent(r.slot);
    r.slot = -1;
    r.hasDestination = false;
    r.remaining = 0.0f;
    r.status = NavPathStatus::None;
    r.pending = false;
    r.velocity = Vec3(0.0f);
}

void NavSystem::syncMembership(NavAgent& agent) {
    if (!crowd_) return;
    NavAgent::Runtime& r = agent.run_.value;
    if (!agent.isActiveAndEnabled()) {
        if (r.slot >= 0) leave(agent);
        r.waitingOffMesh = false;   // it tries again at its transform when it comes back
        return;
    }
    if (r.slot >= 0 || r.waitingOffMesh) return;
    Vec3 point{0.0f};
    const Vec3 at = agent.transform().position() - Vec3(0.0f, agent.baseOffset, 0.0f);
    if (mesh_->nearestPolygon(at, point)) enter(agent, point);
    else r.waitingOffMesh = true;
}

void NavSystem::applyHeld(NavAgent& agent) {
    NavAgent::Runtime& r = agent.run_.value;
    const std::optional<Vec3> warpTo = r.heldWarp;
    const std::optional<Vec3> goTo = r.heldDestination;
    r.heldWarp.reset();
    r.heldDestination.reset();
    if (warpTo && !warp(agent, *warpTo))
        logWarning("NavAgent \"" + agent.gameObject().name() + "\": no mesh near the warp asked before the bake");
    syncMembership(agent);
    if (goTo && !setDestination(agent, *goTo))
        logWarning("NavAgent \"" + agent.gameObject().name() + "\": no mesh near the destination asked before the bake");
}

bool NavSystem::warp(NavAgent& agent, Vec3 p) {
    NavAgent::Runtime& r = agent.run_.value;
    if (!mesh_) {
        r.heldWarp = p;
        r.heldDestination.reset();   // a warp drops the path
        return true;
    }
    Vec3 point{0.0f};
    if (!mesh_->nearestPolygon(p, point)) return false;
    agent.transform().setPosition(point + Vec3(0.0f, agent.baseOffset, 0.0f));
    leave(agent);
    r.waitingOffMesh = false;
    if (crowd_ && agent.isActiveAndEnabled()) enter(agent, point);
    return true;
}

bool NavSystem::setDestination(NavAgent& agent, Vec3 p) {
    NavAgent::Runtime& r = agent.run_.value;
    if (!mesh_) {
        r.heldDestination = p;
        return true;
    }
    syncMembership(agent);
    if (r.slot < 0) return false;
    Vec3 point{0.0f};
    const std::uint32_t ref = mesh_->nearestPolygon(p, point);
    if (!ref || !crowd_->requestMoveTarget(r.slot, ref, &point.x)) return false;
    r.hasDestination = true;
    r.destination = point;
    r.remaining = glm::length(point - toVec(crowd_->getAgent(r.slot)->npos));
    r.status = NavPathStatus::Partial;
    r.pending = true;
    return true;
}

void NavSystem::resetPath(NavAgent& agent) {
    NavAgent::Runtime& r = agent.run_.value;
    r.heldDestination.reset();
    if (r.slot >= 0) crowd_->resetMoveTarget(r.slot);
    r.hasDestination = false;
    r.remaining = 0.0f;
    r.status = NavPathStatus::None;
    r.pending = false;
}

// Speed, stops and braking for this step, from the fields as they are now.
void NavSystem::prepare(NavAgent& agent, const CameraView& view, float accelerationScale) {
    NavAgent::Runtime& r = agent.run_.value;
    float top = agent.isStopped ? 0.0f : std::max(0.0f, agent.speed);
    const bool arrived = r.hasDestination && !r.pending && r.status != NavPathStatus::None &&
                         r.remaining <= agent.stoppingDistance;
    bool hardStop = agent.isStopped;
    if (arrived) {
        top = 0.0f;
        hardStop = hardStop || !agent.autoBraking;
    } else if (r.hasDestination && agent.autoBraking) {
        // The fastest speed from which it still stops at the stopping distance.
        const float left = std::max(0.0f, r.remaining - agent.stoppingDistance);
        top = std::min(top, std::sqrt(2.0f * std::max(0.0f, agent.acceleration) * left));
    }
    dtCrowdAgent& ag = *crowd_->getEditableAgent(r.slot);
    dtCrowdAgentParams p = agentParams(agent, top, steersLight(agent, view), ag.nneis);
    p.maxAcceleration *= accelerationScale;
    crowd_->updateAgentParameters(r.slot, &p);
    const Vec3 v = toVec(ag.vel);
    const float now = glm::length(v);
    const float cap = agent.isStopped ? 0.0f : std::max(0.0f, agent.speed);
    // Stops and a lowered speed act at once; braking to the stopping distance goes by the
    // acceleration.
    if (hardStop) setVelocity(ag, Vec3(0.0f));
    else if (now > cap) setVelocity(ag, v * (cap / now));
}

void NavSystem::readBack(NavAgent& agent, float dt) {
    NavAgent::Runtime& r = agent.run_.value;
    const dtCrowdAgent& ag = *crowd_->getAgent(r.slot);
    const Vec3 position = toVec(ag.npos);
    r.velocity = toVec(ag.vel);
    agent.transform().setPosition(position + Vec3(0.0f, agent.baseOffset, 0.0f));
    turn(agent, dt);
    if (!r.hasDestination) return;
    switch (ag.targetState) {
        case DT_CROWDAGENT_TARGET_VALID:
            r.status = ag.partial ? NavPathStatus::Partial : NavPathStatus::Complete;
            r.pending = false;
            break;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            r.status = NavPathStatus::Partial;
            r.pending = true;
            break;
        default:
            r.status = NavPathStatus::None;
            r.pending = false;
            break;
    }
    // Along the corners the crowd steers by; past the last one, straight to the path's end.
    float left = 0.0f;
    Vec3 from = position;
    for (int i = 0; i < ag.ncorners; ++i) {
        const Vec3 c = toVec(&ag.cornerVerts[i * 3]);
        left += glm::length(c - from);
        from = c;
    }
    const bool toEnd = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!toEnd) left += glm::length(toVec(ag.targetPos) - from);
    r.remaining = left;
}

// The yaw towards the agent's motion, at most its angular speed for `dt`.
void NavSystem::turn(NavAgent& agent, float dt) {
    const Vec3 v = agent.run_.value.velocity;
    if (std::hypot(v.x, v.z) <= minTurnSpeed) return;
    Transform& t = agent.transform();
    const float heading = glm::degrees(std::atan2(v.x, v.z));
    const float yaw = moveTowardsAngle(t.eulerAngles().y, heading, std::max(0.0f, agent.angularSpeed) * dt);
    t.setRotation(angleAxis(yaw, Vec3(0.0f, 1.0f, 0.0f)));
}

// A frame between crowd steps: on at the last velocity, cut at once by a stop or a lowered
// speed as in a step.
void NavSystem::coast(NavAgent& agent, float dt) {
    Vec3& v = agent.run_.value.velocity;
    const float cap = agent.isStopped ? 0.0f : std::max(0.0f, agent.speed);
    const float now = glm::length(v);
    if (now > cap) v *= cap / now;
    Transform& t = agent.transform();
    t.setPosition(t.position() + v * dt);
    turn(agent, dt);
}

// Before a step that follows frames of coasting: the crowd's agent moves along its corridor to
// where the agent has coasted, so the step goes on from where it is seen.
void NavSystem::catchUp(NavAgent& agent) {
    dtCrowdAgent& ag = *crowd_->getEditableAgent(agent.run_.value.slot);
    const Vec3 at = agent.transform().position() - Vec3(0.0f, agent.baseOffset, 0.0f);
    ag.corridor.movePosition(&at.x, &mesh_->query(), crowd_->getFilter(ag.params.queryFilterType));
    for (int k = 0; k < 3; ++k) ag.npos[k] = ag.corridor.getPos()[k];
}

// ---- obstacles ----------------------------------------------------------------------------------

void NavSystem::addObstacle(NavObstacle& obstacle) { obstacles_.push_back(&obstacle); }

void NavSystem::removeObstacle(NavObstacle& obstacle) {
    leave(obstacle);
    std::erase(obstacles_, &obstacle);
}

void NavSystem::leave(NavObstacle& obstacle) {
    NavObstacle::Runtime& r = obstacle.run_.value;
    if (r.slot >= 0 && crowd_) crowd_->removeAgent(r.slot);
    r.slot = -1;
    r.hasLastPosition = false;
}

void NavSystem::placeObstacle(NavObstacle& obstacle, float dt) {
    NavObstacle::Runtime& r = obstacle.run_.value;
    if (!obstacle.isActiveAndEnabled()) {
        leave(obstacle);
        return;
    }
    const Vec3 at = obstacle.transform().transformPoint(obstacle.center);
    Vec3 point{0.0f};
    const std::uint32_t ref = mesh_->nearestPolygon(at, point);
    if (!ref) {
        leave(obstacle);
        return;
    }
    Vec3 velocity{0.0f};
    if (r.hasLastPosition && dt > 0.0f) velocity = (at - r.lastPosition) / dt;
    velocity.y = 0.0f;
    r.lastPosition = at;
    r.hasLastPosition = true;
    const dtCrowdAgentParams p = obstacleParams(obstacle, glm::length(velocity));
    if (r.slot < 0) {
        r.slot = crowd_->addAgent(&point.x, &p);
        if (r.slot < 0) return;
    } else {
        crowd_->updateAgentParameters(r.slot, &p);
    }
    dtCrowdAgent& ag = *crowd_->getEditableAgent(r.slot);
    ag.corridor.reset(ref, &point.x);
    for (int k = 0; k < 3; ++k) {
        ag.npos[k] = (&point.x)[k];
        ag.vel[k] = ag.dvel[k] = ag.nvel[k] = (&velocity.x)[k];
    }
}

// ---- the step -----------------------------------------------------------------------------------

void NavSystem::afterUpdate(World& world) {
    if (!crowd_) return;
    const float dt = world.time().deltaTime;
    for (std::size_t i = 0; i < agents_.size(); ++i) syncMembership(*agents_[i]);
    if (dt <= 0.0f) return;   // time scale 0: everything stands
    sinceStep_ += dt;
    // A little slack, so that a step of 1/30 s comes every second frame of 1/60 s.
    const float every = surface_ ? std::max(0.0f, surface_->crowdStep) : 0.0f;
    if (sinceStep_ < every * 0.999f) {
        for (NavAgent* a : agents_)
            if (a->run_.value.slot >= 0) coast(*a, dt);
        return;
    }
    // The agents have moved every frame (coasting); the step steers them again and moves them
    // through this frame. Speed may change over the whole time since the last step.
    const float stepSeconds = sinceStep_;
    sinceStep_ = 0.0f;
    const bool coasted = stepSeconds > dt;
    for (NavObstacle* o : obstacles_) placeObstacle(*o, stepSeconds);
    const CameraView view = CameraView::ofMainCamera(world);
    for (NavAgent* a : agents_) {
        if (a->run_.value.slot < 0) continue;
        if (coasted) catchUp(*a);
        prepare(*a, view, coasted ? stepSeconds / dt : 1.0f);
    }
    crowd_->update(dt, nullptr);
    for (NavAgent* a : agents_)
        if (a->run_.value.slot >= 0) readBack(*a, dt);
}

}  // namespace eng
