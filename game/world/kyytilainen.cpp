/*
 * Throws the passenger off at its first 2D contact and removes it some steps later.
 * onCollisionEnter2D sets kerran, which both blocks later contacts and starts the count in
 * fixedUpdate. It logs the throw and plays the cheer, then cuts the joints through letGo before it
 * changes weights and parent. The joints are components of the bike, so letGo searches there and
 * picks them by the name of the connected body.
 */
#include "game/world/kyytilainen.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/bike/sound1.h"
#include "game/world/world_log.h"

namespace kaasu {

namespace {
// Works for any joint type with a connectedBody; a joint whose reference is null holds nobody.
template <class J>
bool holdsPassenger(const J& joint) {
    const eng::RigidBody2D* other = joint.connectedBody.get();
    return other && other->gameObject().name() == "katumies2";
}
}  // namespace

void kyytilainen::letGo() {
    eng::GameObject* bike = world().tryFind("mopo");
    if (!bike) return;
    // Picked first, then destroyed: a destroy takes the component out of the list.
    eng::Component* holding[8];
    int n = 0;
    for (const auto& c : bike->components()) {
        // holding has room for eight joints, so the search ends when it is full.
        if (n == 8) break;
        if (auto* spring = dynamic_cast<eng::SpringJoint2D*>(c.get()); spring && holdsPassenger(*spring)) holding[n++] = spring;
        else if (auto* hinge = dynamic_cast<eng::HingeJoint2D*>(c.get()); hinge && holdsPassenger(*hinge)) holding[n++] = hinge;
    }
    for (int i = 0; i < n; ++i) world().destroy(*holding[i]);
}

void kyytilainen::onCollisionEnter2D(const eng::Collision2D&) {
    if (kerran != 0) return;
    // Set before anything else, so that a contact raised during the rest of this method would
    // return at once.
    kerran = 1;
    eng::World& w = world();
    w.system<WorldLog>().passengerThrown(WorldLog::stepNow(w));
    if (eng::GameObject* s = w.tryFind("sound1"); s && s->tryComponent<sound1>()) {
        sound1& player = *s->tryComponent<sound1>();
        w.guarded(player, "soitaennatys", [&] { player.soitaennatys(); });
    } else {
        eng::logWarning("kyytilainen: no object \"sound1\"; the cheer is skipped");
    }
    letGo();
    if (auto* body = gameObject().tryComponent<eng::RigidBody2D>()) {
        body->setGravityScale(thrownWeight);
        body->setMass(thrownWeight);
    }
    if (eng::GameObject* wheel = w.tryFind("takarengas"))
        if (auto* body = wheel->tryComponent<eng::RigidBody2D>()) body->setMass(thrownWeight);
    eng::GameObject* bottom = w.tryFind("Bottom");
    if (!bottom) bottom = w.tryFind("Bottom2");
    // With neither object in the scene the passenger keeps its present parent.
    if (bottom) transform().setParent(&bottom->transform(), true);
}

void kyytilainen::fixedUpdate() {
    if (kerran == 0) return;
    mytime += 1.0f;
    if (mytime > lifeSteps) {
        eng::World& w = world();
        w.system<WorldLog>().passengerRemoved(WorldLog::stepNow(w));
        w.destroy(gameObject());
        // Disabled at once, so a later step cannot log the removal a second time.
        enabled = false;
    }
}

void registerkyytilainen() {
    eng::Registry::instance().component<kyytilainen>("kyytilainen").field("kerran", &kyytilainen::kerran).field("mytime", &kyytilainen::mytime);
}

}  // namespace kaasu
