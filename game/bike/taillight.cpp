#include "game/bike/taillight.h"

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_body_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/prefs/preferences.h"
#include "game/bike/sound1.h"
#include "game/common/coin_balance.h"
#include "game/common/engine_bits.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

void taillight::start() {
    if (eng::GameObject* s = world().tryFind("sound3")) sound1 = *s;
    maa = eng::Preferences::instance().getInt("maa");
}

void taillight::onTriggerEnter2D(const eng::Collider2D& other) {
    if (!other.gameObject().compareTag("maa")) return;
    // The collider stops being a trigger only from the next physics step on, so a second "maa"
    // contact of the same step (two ground colliders, or one reported twice) still arrives as a
    // trigger. The piece pays once.
    if (laskee == 1) return;
    drop();
}

void taillight::drop() {
    laskee = 1;
    if (sound1)
        if (auto* player = sound1->tryComponent<kaasu::sound1>()) player->soitatail();

    // Let it fall and land: a dynamic body with a solid collider. The live body and shape were
    // built from the flags, so they are switched too.
    if (auto* body = gameObject().tryComponent<eng::RigidBody2D>()) {
        body->isKinematic = false;
        if (eng::PhysicsBody2D* b = body->tryBody()) b->setType(eng::BodyType::Dynamic);
    }
    if (auto* box = gameObject().tryComponent<eng::BoxCollider2D>()) {
        box->isTrigger = false;
        if (eng::PhysicsShape2D* shape = box->tryShape()) shape->setTrigger(false);
    }

    // Maps 7 to 9 keep their loose debris under "Bottom2", the others under "Bottom".
    const char* parentName = (maa >= 7 && maa <= 9) ? "Bottom2" : "Bottom";
    if (eng::GameObject* parent = world().tryFind(parentName)) transform().setParent(&parent->transform(), true);

    // Paid straight into the balance: this is no stunt of the ride, so the ride's own total
    // (the bike's roundcoins) is left alone.
    coins = addCoins(reward);
    if (eng::GameObject* text = world().tryFind("coins")) setText(*text, eng::formatHash(coins));
    if (eng::GameObject* spawner = world().tryFind("bikespawn"))
        if (auto* spawn = spawner->tryComponent<bikespawn>()) {
            spawn->coins = static_cast<float>(reward);
            spawn->spawnstuntcoins5();
        }

    auto& prefs = eng::Preferences::instance();
    howmany = prefs.getInt("taillight") + 1;
    prefs.setInt("taillight", howmany);
}

void taillight::fixedUpdate() {
    if (laskee != 1) return;
    mytime += 1.0f;
    if (mytime > 100.0f && !gameObject().destroyPending()) world().destroy(gameObject());
}

void registertaillight() {
    eng::Registry::instance()
        .component<taillight>("taillight")
        .field("sound1", &taillight::sound1)
        .field("laskee", &taillight::laskee)
        .field("mytime", &taillight::mytime)
        .field("coins", &taillight::coins)
        .field("howmany", &taillight::howmany)
        .field("maa", &taillight::maa);
}

}  // namespace kaasu
