/*
 * Gives the wheels of active bodies their ground contact, forces and spin for one step. A ray
 * along the strut finds the ground; on a dynamic body the spring and damper turn its distance into
 * a load, the load caps the tyre friction, and repeated passes settle brake and friction impulses
 * against each other. That work happens on local copies of the body's velocities, which go back to
 * Bullet once at the end. On other bodies the wheels roll along with the motion and push nothing.
 * Impulses kept in the wheel are the next step's first guess.
 */
#include "engine/physics/wheel_solver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_wheel.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

Quat wheelFrame(const PhysicsWheel& wheel) { return wheel.body().rotation() * wheel.settings().rotation; }

// Steering turns about the strut in the wheel's own frame, before mounting and body rotation: 90
// degrees takes +z to +x. The result is not yet laid along the ground.
Vec3 steeredForward(const PhysicsWheel& wheel, Quat frame) {
    const Quat steer = glm::angleAxis(glm::radians(wheel.steerAngle()), Vec3(0.0f, 1.0f, 0.0f));
    return frame * (steer * Vec3(0.0f, 0.0f, 1.0f));
}

// Friction limit (a coefficient): the peak while the tyre grips, the curve once it slides.
float gripLimit(const FrictionCurve& curve, float slip) {
    // The absolute value below keeps the limit from going negative, which the symmetric clamps to
    // -limit and +limit rely on.
    if (std::fabs(slip) <= curve.extremumSlip) return curve.peak();
    return std::fabs(curve.evaluate(slip));
}

}  // namespace

void WheelSolver::run(std::span<PhysicsBody* const> bodies, float dt) {
    for (PhysicsBody* body : bodies) {
        if (!body->isActive()) continue;
        if (body->type() == BodyType::Dynamic) {
            if (body->simulatedThisStep_) solve(*body, dt);  // a sleeping body's wheels keep their state
        } else {
            carry(*body, dt);
        }
    }
}

// Clears the ground state first, so a miss or a disabled wheel reads as airborne with the strut
// hanging at full travel. contact_ keeps its old values then, so check grounded_ before using it.
void WheelSolver::probe(PhysicsWheel& wheel) const {
    wheel.grounded_ = false;
    wheel.groundBody_ = nullptr;
    wheel.groundVelocity_ = Vec3(0.0f);
    const WheelSettings& s = wheel.settings_;
    if (!s.enabled) {
        wheel.extension_ = s.suspensionDistance;
        return;
    }
    const Quat frame = wheelFrame(wheel);
    const Vec3 up = frame * Vec3(0.0f, 1.0f, 0.0f);
    // From the top of the tyre at full compression down to its bottom at full extension.
    const Vec3 start = wheel.mountPosition() + up * s.radius;
    RayQuery query;
    query.layerMask = world_.layers().mask(s.layer);
    query.ignoreBody = &wheel.body();
    // With radius 0.5 and travel 0.3 the ray is 1.3 long. A hit at 1.2 leaves an extension of 1.2
    // - 2 * 0.5 = 0.2.
    const auto hit = world_.rayCast(start, -up, s.suspensionDistance + 2.0f * s.radius, query);
    if (!hit) {
        wheel.extension_ = s.suspensionDistance;
        wheel.rayExtension_ = s.suspensionDistance;
        return;
    }
    wheel.grounded_ = true;
    // Goes negative when the ground is closer than full compression allows. The spring uses this
    // unclamped value, so it keeps pushing harder past the stop, while extension_ stays within the
    // travel.
    wheel.rayExtension_ = hit->distance - 2.0f * s.radius;
    wheel.extension_ = std::clamp(wheel.rayExtension_, 0.0f, s.suspensionDistance);
    WheelContact& c = wheel.contact_;
    c.point = hit->point;
    // The normal is turned to the wheel's upper side; otherwise the sideways direction, a cross
    // product with it, would point left instead of right.
    c.normal = glm::dot(hit->normal, up) < 0.0f ? -hit->normal : hit->normal;
    c.shape = hit->shape;
    c.force = 0.0f;
    if (hit->body && hit->body->type() != BodyType::Static) {
        wheel.groundBody_ = hit->body;
        wheel.groundVelocity_ = hit->body->pointVelocity(hit->point);
    }
}

// The body's motion is given here, so the wheel only follows it: on the ground its spin matches
// the ground speed, in the air it decays. Slips are zero and the contact force stays at the zero
// set by probe().
void WheelSolver::carry(PhysicsBody& body, float dt) const {
    for (PhysicsWheel* wheel : body.wheels_) {
        probe(*wheel);
        const float r = std::max(wheel->settings_.radius, 1e-3f);
        if (wheel->grounded_) {
            const Quat frame = wheelFrame(*wheel);
            const Vec3 forward = steeredForward(*wheel, frame);
            const Vec3 relative = body.pointVelocity(wheel->contact_.point) - wheel->groundVelocity_;
            // Rolling without slip: 2 m/s on a 0.5 m wheel gives 4 rad/s. The floor on r avoids a
            // division by zero.
            wheel->spin_ = glm::dot(relative, forward) / r;
            wheel->contact_.forwardDir = forward;
            wheel->contact_.sidewaysDir = glm::cross(wheel->contact_.normal, forward);
            wheel->contact_.forwardSlip = 0.0f;
            wheel->contact_.sidewaysSlip = 0.0f;
        } else {
            // Capping the fraction at 1 lets strong damping stop the wheel but never reverse it.
            wheel->spin_ -= wheel->spin_ * std::min(1.0f, wheel->settings_.wheelDampingRate * dt / wheel->spinInertia());
        }
        wheel->spinAngle_ = std::fmod(wheel->spinAngle_ + wheel->spin_ * dt, kTwoPi);
    }
}

// Order matters: loads must exist before friction limits, and limits before the iterations. v and
// w are working copies that push() changes, so later code sees the effect of earlier impulses.
void WheelSolver::solve(PhysicsBody& body, float dt) const {
    btRigidBody& rigid = *body.rigid_;
    const Vec3 com = body.worldCenterOfMass();
    const float invMass = body.invMass_;
    const Vec3 factor = body.linearFactor_;
    const glm::mat3& invInertia = body.invInertiaWorld_;
    Vec3 v = body.velocity();
    Vec3 w = body.angularVelocity();

    const auto push = [&](Vec3 impulse, Vec3 arm) {
        v += impulse * invMass * factor;
        w += invInertia * glm::cross(arm, impulse);
    };
    // Speed gained along dir at the contact per unit of impulse along dir: a linear part, without
    // locked axes, plus the part from turning the body. Its inverse is the mass the contact feels.
    const auto inverseMassAlong = [&](Vec3 dir, Vec3 arm) {
        const Vec3 turn = glm::cross(arm, dir);
        return invMass * glm::dot(dir * dir, factor) + glm::dot(turn, invInertia * turn);
    };

    // Ground and suspension. Every strut sees the motion before any of them pushes, and before
    // this step's gravity, so a body at rest sits exactly at the sag its springs give.
    for (PhysicsWheel* wheel : body.wheels_) {
        probe(*wheel);
        wheel->load_ = 0.0f;
        wheel->suspensionImpulse_ = 0.0f;
        if (!wheel->grounded_) continue;
        const WheelSettings& s = wheel->settings_;
        const Vec3 up = wheelFrame(*wheel) * Vec3(0.0f, 1.0f, 0.0f);
        wheel->arm_ = wheel->contact_.point - com;
        const Vec3 relative = v + glm::cross(w, wheel->arm_) - wheel->groundVelocity_;
        // Positive while the strut extends, so the damper lowers the force on rebound and raises
        // it on compression.
        const float extensionRate = glm::dot(relative, up);
        const float springForce = s.spring * (s.targetPosition * s.suspensionDistance - wheel->rayExtension_);
        // A damper stronger than the mass it carries can stop in one step would overshoot.
        const float inverseMass = inverseMassAlong(up, wheel->arm_);
        // If the contact feels 50 kg and dt is 0.02, the cap is 50 / 0.02 = 2500 N·s/m. At 1 m/s
        // that gives 50 N·s, just enough to stop the mass.
        const float damper = inverseMass > 0.0f ? std::min(s.damper, 1.0f / (inverseMass * dt)) : s.damper;
        // The ground can push a wheel but not pull it, so a stretched spring or fast rebound gives
        // zero.
        const float force = std::max(0.0f, springForce - damper * extensionRate);
        wheel->load_ = force;
        wheel->contact_.force = force;
        wheel->suspensionImpulse_ = force * dt;
    }
    for (PhysicsWheel* wheel : body.wheels_)
        if (wheel->suspensionImpulse_ > 0.0f)
            push(wheelFrame(*wheel) * Vec3(0.0f, wheel->suspensionImpulse_, 0.0f), wheel->arm_);

    // Kept in a variable because exactly this vector is taken out again before the velocity is
    // handed back.
    const Vec3 gravityStep = (body.useGravity() ? world_.gravity() : Vec3(0.0f)) * dt * factor;
    v += gravityStep;  // friction must also hold against this step's gravity

    // Rows: motor torque and spin damping first, then limits from the slip the tyre has now.
    for (PhysicsWheel* wheel : body.wheels_) {
        const WheelSettings& s = wheel->settings_;
        const float inertia = wheel->spinInertia();
        const float r = std::max(s.radius, 1e-3f);
        if (!s.enabled) {
            wheel->spin_ -= wheel->spin_ * std::min(1.0f, s.wheelDampingRate * dt / inertia);
            wheel->brakeLimit_ = 0.0f;
            wheel->forwardLimit_ = wheel->sideLimit_ = 0.0f;
            continue;
        }
        // For example, 100 N·m on an inertia of 2.5 over 0.02 s adds 0.8 rad/s, before damping.
        wheel->spin_ += (wheel->motorTorque_ - s.wheelDampingRate * wheel->spin_) * dt / inertia;
        wheel->brakeLimit_ = wheel->brakeTorque_ * dt;
        // Last step's brake impulse is reused as a start. The clamp trims it when the brake was
        // eased, and brings it to zero when released.
        wheel->brakeImpulse_ = std::clamp(wheel->brakeImpulse_, -wheel->brakeLimit_, wheel->brakeLimit_);
        wheel->spin_ += wheel->brakeImpulse_ / inertia;
        if (!wheel->grounded_) {
            wheel->forwardLimit_ = wheel->sideLimit_ = 0.0f;
            // Drops the stored friction so that a landing wheel does not start with impulses from
            // before the jump. The brake limit stays set, so brakes still work in the air.
            wheel->forwardImpulse_ = wheel->sideImpulse_ = 0.0f;
            continue;
        }
        WheelContact& c = wheel->contact_;
        const Vec3 forward = steeredForward(*wheel, wheelFrame(*wheel));
        // Removes the part of the heading that points into the ground; the tyre can only push
        // along the surface.
        Vec3 f = forward - glm::dot(forward, c.normal) * c.normal;
        const float fLength = glm::length(f);
        if (fLength < 1e-4f) {  // rolling straight into the ground: no tyre direction
            wheel->forwardLimit_ = wheel->sideLimit_ = 0.0f;
            wheel->forwardImpulse_ = wheel->sideImpulse_ = 0.0f;
            continue;
        }
        f /= fLength;
        c.forwardDir = f;
        c.sidewaysDir = glm::cross(c.normal, f);
        const Vec3 relative = v + glm::cross(w, wheel->arm_) - wheel->groundVelocity_;
        const float vf = glm::dot(relative, f);
        const float vs = glm::dot(relative, c.sidewaysDir);
        const float reference = std::max(std::fabs(vf), s.slipSpeedFloor);
        // At 10 m/s with a rim speed of 12 m/s this is (10 - 12) / 10 = -0.2, so driving reads
        // negative.
        const float forwardSlip = (vf - wheel->spin_ * r) / reference;
        const float sideSlip = std::atan(vs / reference);
        // Coefficient times load times dt makes the limit an impulse: grip 1 under 3500 N for 0.02
        // s allows 70 N·s.
        wheel->forwardLimit_ = gripLimit(s.forwardFriction, forwardSlip) * wheel->load_ * dt;
        wheel->sideLimit_ = gripLimit(s.sidewaysFriction, sideSlip) * wheel->load_ * dt;
        // A forward impulse changes both the body's speed and the wheel's spin, so both terms add
        // up. A sideways one does not touch the spin, which is why its inverse mass can be zero
        // and needs the guard below.
        wheel->forwardMass_ = 1.0f / (inverseMassAlong(f, wheel->arm_) + r * r / inertia);
        const float sideInverse = inverseMassAlong(c.sidewaysDir, wheel->arm_);
        wheel->sideMass_ = sideInverse > 0.0f ? 1.0f / sideInverse : 0.0f;
        // Warm start from the last step's impulses.
        wheel->forwardImpulse_ = std::clamp(wheel->forwardImpulse_, -wheel->forwardLimit_, wheel->forwardLimit_);
        wheel->sideImpulse_ = std::clamp(wheel->sideImpulse_, -wheel->sideLimit_, wheel->sideLimit_);
        push(f * wheel->forwardImpulse_ + c.sidewaysDir * wheel->sideImpulse_, wheel->arm_);
        // The impulse that drives the body forward slows the wheel by the same amount times the
        // radius. Spin and body velocity must both receive it, or the passes below would start
        // from a mismatch.
        wheel->spin_ -= wheel->forwardImpulse_ * r / inertia;
    }

    // Each wheel corrects v and w at once, so the next one works with what is left. More passes
    // bring the wheels closer to agreement.
    for (int iteration = 0; iteration < iterations_; ++iteration) {
        for (PhysicsWheel* wheel : body.wheels_) {
            if (!wheel->settings_.enabled) continue;
            const float inertia = wheel->spinInertia();
            const float r = std::max(wheel->settings_.radius, 1e-3f);
            if (wheel->brakeLimit_ > 0.0f) {  // the brake holds the wheel still, up to its torque
                // The clamp is on the running total, not on the change, so a later pass can take
                // back braking. From zero impulse, spin 4 with inertia 2.5 needs -10; a limit of 4
                // leaves the spin at 4 - 4 / 2.5 = 2.4.
                const float total = std::clamp(wheel->brakeImpulse_ - wheel->spin_ * inertia, -wheel->brakeLimit_,
                                               wheel->brakeLimit_);
                wheel->spin_ += (total - wheel->brakeImpulse_) / inertia;
                wheel->brakeImpulse_ = total;
            }
            if (wheel->forwardLimit_ <= 0.0f && wheel->sideLimit_ <= 0.0f) continue;
            const WheelContact& c = wheel->contact_;
            const Vec3 relative = v + glm::cross(w, wheel->arm_) - wheel->groundVelocity_;
            // Aims for a rim speed equal to the ground speed, and below for no sideways motion.
            // Both are new totals, not changes.
            float forward = wheel->forwardImpulse_ + (wheel->spin_ * r - glm::dot(relative, c.forwardDir)) * wheel->forwardMass_;
            float side = wheel->sideImpulse_ - glm::dot(relative, c.sidewaysDir) * wheel->sideMass_;
            // Both directions share one friction ellipse.
            const float qf = wheel->forwardLimit_ > 0.0f ? forward / wheel->forwardLimit_ : 0.0f;
            const float qs = wheel->sideLimit_ > 0.0f ? side / wheel->sideLimit_ : 0.0f;
            if (wheel->forwardLimit_ <= 0.0f) forward = 0.0f;
            if (wheel->sideLimit_ <= 0.0f) side = 0.0f;
            const float q = qf * qf + qs * qs;
            if (q > 1.0f) {
                // With both directions at their full limit q is 2, so each is scaled to about 0.71
                // of it.
                const float scale = 1.0f / std::sqrt(q);
                forward *= scale;
                side *= scale;
            }
            // v, w and the spin already contain the old totals, so only the difference is applied.
            const float df = forward - wheel->forwardImpulse_;
            const float ds = side - wheel->sideImpulse_;
            push(c.forwardDir * df + c.sidewaysDir * ds, wheel->arm_);
            wheel->spin_ -= df * r / inertia;
            wheel->forwardImpulse_ = forward;
            wheel->sideImpulse_ = side;
        }
    }

    // Report the slip that is left, push back on a movable ground, and hand the velocity back
    // without the gravity Bullet adds itself.
    for (PhysicsWheel* wheel : body.wheels_) {
        const WheelSettings& s = wheel->settings_;
        if (wheel->grounded_ && s.enabled) {
            WheelContact& c = wheel->contact_;
            // Measured again because the solver has changed v, w and the spin since the limits
            // were chosen.
            const Vec3 relative = v + glm::cross(w, wheel->arm_) - wheel->groundVelocity_;
            const float vf = glm::dot(relative, c.forwardDir);
            const float vs = glm::dot(relative, c.sidewaysDir);
            const float reference = std::max(std::fabs(vf), s.slipSpeedFloor);
            c.forwardSlip = (vf - wheel->spin_ * std::max(s.radius, 1e-3f)) / reference;
            c.sidewaysSlip = std::atan(vs / reference);
            // Static and kinematic ground takes no reaction. A dynamic one is woken first and gets
            // the opposite of suspension and friction together, at the contact point.
            if (wheel->groundBody_ && wheel->groundBody_->type() == BodyType::Dynamic) {
                const Vec3 up = wheelFrame(*wheel) * Vec3(0.0f, 1.0f, 0.0f);
                const Vec3 impulse = up * wheel->suspensionImpulse_ + c.forwardDir * wheel->forwardImpulse_ +
                                     c.sidewaysDir * wheel->sideImpulse_;
                btRigidBody& ground = *wheel->groundBody_->rigid_;
                ground.activate(true);
                ground.applyImpulse(bullet::toBt(-impulse),
                                    bullet::toBt(c.point - wheel->groundBody_->worldCenterOfMass()));
            }
        }
        // Wrapping keeps the angle small so it does not lose precision; fmod keeps the sign, so
        // backward rolling gives negative angles.
        wheel->spinAngle_ = std::fmod(wheel->spinAngle_ + wheel->spin_ * dt, kTwoPi);
    }
    v -= gravityStep;
    rigid.setLinearVelocity(bullet::toBt(v));
    rigid.setAngularVelocity(bullet::toBt(w));
}

}  // namespace eng
