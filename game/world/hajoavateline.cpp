/*
 * Breaks a stand apart a short while after it was triggered. kaantyy only sets laskee; fixedUpdate
 * then counts the steps and calls kaantyy2, which hands the pieces to breakLoose and destroys the
 * stand. kaantyy2 is registered as an operation too, so it can also run without the countdown, and
 * liikkunut limits it to one collapse.
 */
#include "game/world/hajoavateline.h"

#include <array>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/bike/sound1.h"
#include "game/world/loose_piece.h"
#include "game/world/props_log.h"

namespace kaasu {

namespace {
// Start values for a piece's step counter: the lower the start, the longer the piece stays.
// Starting 200 lower gives 200 steps more.
constexpr float pieceTimer = -300.0f;   // gone in the 351st step
constexpr float oilTimer = -500.0f;     // gone in the 551st step
}  // namespace

void hajoavateline::kaantyy() { laskee = 1; }

void hajoavateline::fixedUpdate() {
    if (laskee != 1) return;
    mytimer += 1.0f;
    if (mytimer > 40.0f) kaantyy2();
}

void hajoavateline::kaantyy2() {
    if (liikkunut != 0) return;
    liikkunut = 1;
    eng::World& w = world();
    eng::Transform& stand = transform();
    // The four pieces are taken before any leaves, so detaching one does not shift the others.
    std::array<eng::GameObject*, 4> pieces{};
    for (int i = 0; i < 4; ++i)
        if (eng::Transform* c = stand.tryChild(i + 1)) pieces[static_cast<std::size_t>(i)] = &c->gameObject();
    for (eng::GameObject* p : pieces)
        if (p) breakLoose(*p, eng::Vec3(1.0f, 0.0f, 0.0f), pieceTimer);
    // Matched as a part of the name, so a longer name that contains "oilteline" counts as well.
    if (gameObject().name().find("oilteline") != std::string::npos) {
        // Children 1 and 2 now are the ones that were 5 and 6.
        eng::GameObject* left = stand.tryChild(1) ? &stand.child(1).gameObject() : nullptr;
        // Looked up before the left piece leaves: detaching that one first would move this one
        // down to child 1.
        eng::GameObject* right = stand.tryChild(2) ? &stand.child(2).gameObject() : nullptr;
        if (left) breakLoose(*left, eng::Vec3(-60.0f, 0.0f, 0.0f), oilTimer);
        if (right) breakLoose(*right, eng::Vec3(60.0f, 0.0f, 0.0f), oilTimer);
    } else {
        if (eng::GameObject* templ = brokenwood.get()) {
            const eng::Transform& canvas = w.find("Canvas").transform();
            eng::GameObject& debris = w.instantiate(*templ, canvas.position(), canvas.rotation());
            // Only the position comes from the stand; the debris keeps the rotation of "Canvas".
            debris.transform().setPosition(stand.position());
        }
        if (eng::GameObject* s = w.tryFind("sound1"))
            if (auto* player = s->tryComponent<sound1>()) player->soitapuu();
    }
    w.system<PropsLog>().standCollapsed();
    // Comes last: the pieces have left the stand by now, so they are not destroyed along with it.
    w.destroy(gameObject());
}

void registerhajoavateline() {
    eng::Registry::instance()
        .component<hajoavateline>("hajoavateline")
        .field("laskee", &hajoavateline::laskee)
        .field("mytimer", &hajoavateline::mytimer)
        .field("liikkunut", &hajoavateline::liikkunut)
        .field("brokenwood", &hajoavateline::brokenwood)
        .operation("kaantyy", &hajoavateline::kaantyy)
        .operation("kaantyy2", &hajoavateline::kaantyy2);
}

}  // namespace kaasu
