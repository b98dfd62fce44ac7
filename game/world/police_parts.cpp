/*
 * Supplies the siren, catch and model helpers that the police car components call. The siren level
 * runs in a loop through the caller: sirenVolume works out the next value from the last one, and
 * setSiren clamps only what the sound source gets and hands the raw value back for the caller to
 * store.
 */
#include "game/world/police_parts.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/world/police_log.h"

namespace kaasu {

// At 30 away the result is 0.2, and at 60 it is -0.1.
float sirenVolume(float last, float distance) { return last < 0.5f ? (50.0f - distance) * 0.01f : 0.5f; }

float setSiren(eng::GameObject& car, float volume) {
    if (auto* s = car.tryComponent<eng::AudioSource>()) s->volume = std::clamp(volume, 0.0f, 1.0f);
    return volume;
}

void startSiren(eng::GameObject& car) {
    if (auto* s = car.tryComponent<eng::AudioSource>(); s && !s->isPlaying()) s->play();
}

void catchRider(eng::World& world, eng::GameObject* player, const eng::GameObject& by) {
    // A rider already marked for destruction is ignored, so the catch is neither logged nor sent.
    if (!player || player->destroyPending()) return;
    world.system<PoliceLog>().caught(world.time().stepCount, by);
    world.sendMessage(*player, "kaatuunytt");
}

eng::Transform* policeModel(eng::GameObject& car) { return car.transform().tryChild(0); }

}  // namespace kaasu
