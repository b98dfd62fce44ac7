// BikeAnimation: the crash and the end of the ride, with the finish payments.
#include <algorithm>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/number_text.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/preferences.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"
#include "game/bike/sound1.h"
#include "game/bike/turbosound.h"
#include "game/common/coin_balance.h"
#include "game/common/engine_bits.h"

namespace kaasu {

using eng::Vec3;

namespace {

constexpr float crashPush = 500.0f;   // force on the flying rider per unit of bike speed, N
constexpr int levelCoinsPerMap = 20;
constexpr int bigLevelCoinsPerMap = 25;
constexpr int garageMapsAbove = 998;  // 999 (a ride from the garage) and up pay twice the map number
constexpr int lapCoins = 20000;

eng::Preferences& prefs() { return eng::Preferences::instance(); }

}  // namespace

// Every call makes sure the rider is a ragdoll, restarts the rest time and pushes the rider
// again; only the first ends the ride.
void BikeAnimation::kaatuunytt() {
    eng::World& w = world();
    if (!player) throw eng::MissingContent("no player");
    if (!BikeScript) throw eng::MissingContent("no BikeControl on myBike");
    eng::Transform& rider = player->transform();
    if (rider.parent()) {
        if (isgoal != plainFall)
            w.find("sound1").component<sound1>().soitaennatys();
        else if (crashSound)
            crashSound->play();
        throwOff(rider);
    }
    DisableRagdoll(true);
    if (animator) animator->enabled = false;
    BikeScript->crash = true;
    timer = RestTime;
    eng::RigidBody* root = ragdollRoot();
    if (!root) {
        std::string what = "no ragdoll body on the first child of the first child of \"";
        what += gameObject().name();
        what += "\"";
        throw eng::MissingContent(what);
    }
    // A force for the next physics step, not an impulse: the throw follows the camera's view.
    root->addForce(w.find("Main Camera").transform().forward() * (BikeScript->speed * crashPush));
    katumieskaatuu();
}

void BikeAnimation::throwOff(eng::Transform& rider) {
    rider.setParent(nullptr, true);
    if (fallListener) fallListener();
}

// "The rider falls in the street": the end of the ride, once per rider.
void BikeAnimation::katumieskaatuu() {
    if (time != 0) return;
    eng::World& w = world();
    w.find("mopo").component<BikeControl>().savetaodo();
    const int maa = prefs().getInt("maa");
    // A restart of the open map starts where the bike fell, unless it fell on an obstacle.
    if (maa == 1 && siirra == 1 && myBike)
        w.find("spawnplace").transform().setPosition(myBike->transform().position() + Vec3(0.0f, 1.0f, 0.0f));
    if (maa == 12)
        if (eng::GameObject* scenario = w.tryFind("gameScenario")) w.sendMessage(*scenario, "tarkastaenkka");
    time = 1;
    turbosound::pauseIfThere(w);
    muteIfThere(w, "policecar");
    // Child 0 of the menu belongs to a running ride; a restart shows it again.
    w.find("gamemenu").transform().child(0).gameObject().setActive(false);
    w.find("mopo").component<BikeControl>().ready = 0;
    w.find("Low").component<eng::AudioSource>().volume = 0.0f;
    w.find("High").component<eng::AudioSource>().volume = 0.0f;
    switch (isgoal) {
        case plainFall:
            w.find("sound1").component<eng::AudioSource>().volume = 0.0f;
            showMenu(w);
            break;
        case levelDone:
        case levelDoneBig:
        case lapDone:
            showMenu(w);
            payFinish(isgoal);
            break;
        default:
            break;   // an unknown kind has had its cheer, and nothing more
    }
    kaatui = 1;
}

void BikeAnimation::payFinish(int kind) {
    eng::World& w = world();
    const int maa = prefs().getInt("maa");
    const int n = finishReward(kind, maa);
    setText(w.find("menurestarttext"), kind == lapDone ? "Restart" : "Next\nlevel");
    coins = addCoins(n);
    std::string info = kind == lapDone ? "Nice Lap!\n+" : kind == levelDoneBig ? "Congratulations!\n+" : "Good!\n+";
    info += eng::plainDecimal(static_cast<long long>(n));
    info += " Coins";
    setText(w.find("menuinfoa"), info);
}

int BikeAnimation::finishReward(int kind, int maa) {
    long long n = 0;
    switch (kind) {
        case levelDone: n = maa > garageMapsAbove ? 2LL * maa : static_cast<long long>(levelCoinsPerMap) * maa; break;
        case levelDoneBig: n = maa > garageMapsAbove ? 2LL * maa : static_cast<long long>(bigLevelCoinsPerMap) * maa; break;
        case lapDone: n = lapCoins; break;
        default: return 0;
    }
    return static_cast<int>(std::clamp<long long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace kaasu
