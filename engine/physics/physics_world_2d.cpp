/*
 * Wraps a Box2D world and turns its contact callbacks into a list of enter, stay and exit events
 * for each step. The nested listener decides which layers may touch and records beginnings and
 * endings while Box2D runs; step() then adds the contacts that simply persist. Bodies and joints
 * are owned here and paired with Box2D objects, and a joint without a second body gets a hidden
 * ground body that lives and dies with it. Teardown sets quiet_, so that contacts broken by
 * destruction are not reported.
 */
#include "engine/physics/physics_world_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <stdexcept>

#include "engine/physics/physics_body_2d.h"

namespace eng {
namespace {

b2Vec2 toB2(Vec2 v) { return b2Vec2(v.x, v.y); }
Vec2 toVec2(const b2Vec2& v) { return Vec2(v.x, v.y); }

// The fixture's user data must hold its PhysicsShape2D pointer; filtering and events depend on it.
PhysicsShape2D* shapeOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsShape2D*>(fixture->GetUserData().pointer);
}

}  // namespace

// Box2D's callbacks: layer filtering and contact begin and end during the step.
class PhysicsWorld2D::Listener final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(PhysicsWorld2D& world) : world_(world) {}

    // Replaces Box2D's default filter, so the layer matrix alone decides here and fixture
    // categories, masks and groups play no part.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return world_.layers_.collides(shapeOf(a)->layer(), shapeOf(b)->layer());
    }
    void BeginContact(b2Contact* contact) override {
        if (world_.quiet_) return;
        world_.events_.push_back(describe(contact, ContactPhase::Enter));
        // Remembered so that step() does not report the same contact as Stay as well.
        world_.begun_.push_back(contact);
    }
    void EndContact(b2Contact* contact) override {
        if (world_.quiet_) return;
        world_.events_.push_back(describe(contact, ContactPhase::Exit));
    }

    static ContactEvent2D describe(b2Contact* contact, ContactPhase phase) {
        ContactEvent2D e;
        e.phase = phase;
        e.a = shapeOf(contact->GetFixtureA());
        e.b = shapeOf(contact->GetFixtureB());
        e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        b2Body* bodyA = contact->GetFixtureA()->GetBody();
        b2Body* bodyB = contact->GetFixtureB()->GetBody();
        // Point and normal are filled only for a solid contact that has manifold points; otherwise
        // they keep their zero defaults. The velocity is then taken at the contact point and so
        // includes spin.
        if (phase != ContactPhase::Exit && !e.trigger && contact->GetManifold()->pointCount > 0) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            e.point = toVec2(manifold.points[0]);
            e.normal = toVec2(manifold.normal);
            e.relativeVelocity = toVec2(bodyB->GetLinearVelocityFromWorldPoint(manifold.points[0]) -
                                        bodyA->GetLinearVelocityFromWorldPoint(manifold.points[0]));
        } else {
            // Without a contact point, the difference of the bodies' linear velocities has to do,
            // and spin is left out.
            e.relativeVelocity = toVec2(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());
        }
        return e;
    }

private:
    PhysicsWorld2D& world_;
};

PhysicsWorld2D::PhysicsWorld2D(const Physics2DSettings& settings)
    : settings_(settings),
      world_(std::make_unique<b2World>(toB2(settings.gravity))),
      listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
}

PhysicsWorld2D::~PhysicsWorld2D() {
    quiet_ = true;
    joints_.clear();  // Box2D frees them with the world
    // Box2D frees its bodies along with the world, so the wrappers must not hold on to them when
    // they are destroyed.
    for (auto& body : bodies_) body->body_ = nullptr;
    bodies_.clear();
    // Reset by hand because listener_ is declared later and would otherwise be destroyed before
    // the world that points to it.
    world_.reset();
}

void PhysicsWorld2D::setLayerCollision(int a, int b, bool collide) {
    layers_.setCollides(a, b, collide);
    // Refilter only marks the contacts; Box2D applies the new matrix during the next step, and
    // pairs that are separated then produce Exit events.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

PhysicsBody2D& PhysicsWorld2D::createBody(const Body2DSettings& settings) {
    bodies_.push_back(std::unique_ptr<PhysicsBody2D>(new PhysicsBody2D(*this, settings)));
    return *bodies_.back();
}

void PhysicsWorld2D::destroyBody(PhysicsBody2D& body) {
    const auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& b) { return b.get() == &body; });
    if (it == bodies_.end()) throw std::invalid_argument("physics 2D: destroyBody: the body is not in this world");
    // Collected first, because destroyJoint erases from joints_ and would invalidate a loop over
    // it.
    std::vector<PhysicsJoint2D*> attached;
    for (auto& joint : joints_)
        if (joint->bodyA_ == &body || joint->bodyB_ == &body) attached.push_back(joint.get());
    for (PhysicsJoint2D* joint : attached) destroyJoint(*joint);
    for (PhysicsShape2D* shape : body.shapes()) forget(*shape);
    // Destroying a touching body makes Box2D call EndContact, which would record events with
    // pointers to dying shapes.
    quiet_ = true;
    bodies_.erase(it);
    quiet_ = false;
}

void PhysicsWorld2D::forget(const PhysicsShape2D& shape) {
    const PhysicsShape2D* s = &shape;
    // Erasing shifts the remaining events, so a span taken from events() earlier must be fetched
    // again.
    std::erase_if(events_, [s](const ContactEvent2D& e) { return e.a == s || e.b == s; });
}

PhysicsJoint2D& PhysicsWorld2D::createSpringJoint(const SpringJoint2DSettings& settings) {
    if (!settings.bodyA) throw std::invalid_argument("physics 2D: a joint needs body A");
    b2Body* a = settings.bodyA->body_;
    b2Body* b = settings.bodyB ? settings.bodyB->body_ : nullptr;
    const b2Vec2 anchorA = a->GetWorldPoint(toB2(settings.anchorA));
    // anchorB is local to body B, but a world position when there is no body B.
    const b2Vec2 anchorB = b ? b->GetWorldPoint(toB2(settings.anchorB)) : toB2(settings.anchorB);
    b2BodyDef groundDef;
    b2Body* ground = b ? nullptr : world_->CreateBody(&groundDef);
    b2DistanceJointDef def;
    def.Initialize(a, b ? b : ground, anchorA, anchorB);
    // Initialize has set the length to the present gap between the anchors, and a negative
    // distance keeps it. Anchors at (0,0) and (3,4) give a rest length of 5.
    if (settings.distance >= 0.0f) def.length = settings.distance;
    // Initialize also sets both limits to that length, which would make a rigid rod. Opening them
    // leaves the spring alone to act.
    def.minLength = 0.0f;
    def.maxLength = FLT_MAX;
    def.stiffness = settings.stiffness;
    def.damping = settings.damping;
    def.collideConnected = settings.collideConnected;
    joints_.push_back(std::unique_ptr<PhysicsJoint2D>(new PhysicsJoint2D()));
    PhysicsJoint2D& joint = *joints_.back();
    joint.joint_ = world_->CreateJoint(&def);
    joint.bodyA_ = settings.bodyA;
    joint.bodyB_ = settings.bodyB;
    joint.userData_ = settings.userData;
    return joint;
}

PhysicsJoint2D& PhysicsWorld2D::createHingeJoint(const HingeJoint2DSettings& settings) {
    if (!settings.bodyA) throw std::invalid_argument("physics 2D: a joint needs body A");
    b2Body* a = settings.bodyA->body_;
    b2Body* b = settings.bodyB ? settings.bodyB->body_ : nullptr;
    b2BodyDef groundDef;
    b2Body* ground = b ? nullptr : world_->CreateBody(&groundDef);
    b2RevoluteJointDef def;
    // Box2D turns B against A; with the world as B the anchor body turns against the ground.
    def.Initialize(b ? b : ground, a, a->GetWorldPoint(toB2(settings.anchor)));
    def.enableLimit = settings.useLimits;
    // Settings are in degrees and Box2D works in radians, so a limit of 90 becomes about 1.571.
    def.lowerAngle = glm::radians(settings.lowerAngle);
    def.upperAngle = glm::radians(settings.upperAngle);
    def.enableMotor = settings.useMotor;
    def.motorSpeed = glm::radians(settings.motorSpeed);
    def.maxMotorTorque = settings.maxMotorTorque;
    def.collideConnected = settings.collideConnected;
    joints_.push_back(std::unique_ptr<PhysicsJoint2D>(new PhysicsJoint2D()));
    PhysicsJoint2D& joint = *joints_.back();
    joint.joint_ = world_->CreateJoint(&def);
    joint.bodyA_ = settings.bodyA;
    joint.bodyB_ = settings.bodyB;
    joint.hinge_ = true;
    joint.userData_ = settings.userData;
    return joint;
}

void PhysicsWorld2D::destroyJoint(PhysicsJoint2D& joint) {
    const auto it = std::find_if(joints_.begin(), joints_.end(), [&](const auto& j) { return j.get() == &joint; });
    if (it == joints_.end()) throw std::invalid_argument("physics 2D: destroyJoint: the joint is not in this world");
    // Looked up before DestroyJoint frees the joint. The ground is on the A side of a hinge and on
    // the B side of a spring.
    b2Body* ground = joint.bodyB_ ? nullptr : (joint.hinge_ ? joint.joint_->GetBodyA() : joint.joint_->GetBodyB());
    world_->DestroyJoint(joint.joint_);
    if (ground) world_->DestroyBody(ground);
    joints_.erase(it);
}

float PhysicsJoint2D::hingeAngle() const {
    // Only hinges are revolute joints, so this test also guards the cast below.
    if (!hinge_) return 0.0f;
    return glm::degrees(static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle());
}

void PhysicsWorld2D::step() {
    events_.clear();
    begun_.clear();
    world_->Step(settings_.fixedStep, settings_.velocityIterations, settings_.positionIterations);
    // Sorted by address for the binary search; the pointers are compared and not followed.
    std::sort(begun_.begin(), begun_.end());
    // A contact that began in this step has its Enter event already and turns into Stay from the
    // next step on. Stay events therefore come after the Enter and Exit events in the list.
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || std::binary_search(begun_.begin(), begun_.end(), static_cast<const void*>(c))) continue;
        events_.push_back(Listener::describe(c, ContactPhase::Stay));
    }
}

}  // namespace eng
