// The reward and event popups of the ride set-up: each is a copy of the popup template under
// "Canvas" at its own height, timed in physics steps by its `coinprefab` timer.
#include <initializer_list>
#include <string_view>

#include "engine/core/angles.h"
#include "engine/core/number_text.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeControl.h"
#include "game/common/coin_balance.h"
#include "game/ride/bikespawn.h"
#include "game/ride/coinprefab.h"

namespace kaasu {

namespace {
// Amounts as the popups write them: "whole" rounds halves away from zero, "general" is the
// float's shortest text.
std::string whole(float v) { return eng::plainDecimal(eng::roundHalfAway(static_cast<double>(v))); }
std::string general(float v) { return eng::plainDecimal(v); }
std::string plain(int v) { return eng::plainDecimal(static_cast<long long>(v)); }

// Joins text pieces (g++ 12 warns falsely on `"literal" + std::string` chains).
std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}

// Popup heights under "Canvas".
constexpr float yCoins = -100.0f;
constexpr float yLap = 220.0f;
constexpr float yFlip = -200.0f;
constexpr float yWheelie = -220.0f;
constexpr float yShift = -210.0f;
constexpr float yBonus = -160.0f;
constexpr float yExp = -140.0f;

constexpr int bowlingReward = 200;
constexpr int dailyBowlingReward = 1000;
}  // namespace

void bikespawn::spawncoins() { makePopup(join({"+", whole(coins), " Coins"}), yCoins); }

void bikespawn::spawncoinslap() {
    eng::GameObject& p = makePopup(join({"Laptime: ", whole(laptime), " S.\n+20k coins"}), yLap);
    p.component<kaasu::coinprefab>().maxtime = 200.0f;
}

void bikespawn::spawncoinsvoltti() { makePopup("+200 Flip Coins", yFlip); }
void bikespawn::spawncoinscheckpoint() { makePopup("+5000 Checkpoint Coins", yFlip); }
void bikespawn::spawncoinsdonitsi() { makePopup("+100 Donuts Coins", yFlip); }
void bikespawn::spawncoinsdonitsi2() { makePopup(join({plain(donitsit), "x Donuts +100 Coins"}), yFlip); }
void bikespawn::spawncoinsvoltti2() { makePopup(join({plain(flips), " Flips ", plain(flips * 200), "+ Coins"}), yFlip); }
void bikespawn::spawncoinsvoltti3() { makePopup(join({plain(flips), " Flips"}), yFlip); }
void bikespawn::spawncoinstuntti() { makePopup(join({plain(tricks), "x Combo stunt"}), yFlip); }
void bikespawn::spawncoinswheelie() { makePopup("+200 Near wheelie Coins", yWheelie); }

void bikespawn::spawncoinswheelie2() {
    const int reward = ollaankodailys != 0 ? dailyBowlingReward : bowlingReward;
    makePopup(reward == dailyBowlingReward ? "+1000  Bowling Coins!" : "+200  Bowling Coins!", yWheelie);
    // The balance is added in whole numbers (a float would lose coins above 16 777 216) and is
    // paid even when no bike is found; only the ride's own total needs the bike.
    coins = static_cast<float>(addCoins(reward));
    auto& prefs = eng::Preferences::instance();
    prefs.setInt("bowlings", prefs.getInt("bowlings") + 1);
    if (eng::GameObject* bike = world().tryFind("mopo"))
        if (auto* control = bike->tryComponent<BikeControl>()) {
            control->roundcoins += reward;
            if (control->paymentListener) control->paymentListener(reward);
        }
}

void bikespawn::spawnshiftcoins() { makePopup("+100 Wheelie Shift bonus!", yShift); }
void bikespawn::spawnstuntcoins() { makePopup(join({whole(coins), "+ Stunt bonus!"}), yBonus); }
void bikespawn::spawnstuntcoins5() { makePopup(join({general(coins), "+ Tail to ground!"}), yCoins); }
void bikespawn::spawncratecoins() { makePopup("+100 Crate destroyed!", yBonus); }
void bikespawn::spawnhidden() { makePopup("Hidden item!", yBonus); }
void bikespawn::spawnloopcoins() { makePopup("+500 loop bonus!", yBonus); }
void bikespawn::spawnstuntcoins2() { makePopup("+300 Combo Stunt bonus!", yBonus); }
void bikespawn::spawnstuntcoins3() { makePopup("+50 Clutch bomb!", yBonus); }
void bikespawn::spawnstuntcoins4() { makePopup("+100 Plate destroyed!", yBonus); }
void bikespawn::spawncoinspoltto() { makePopup(join({"+", whole(coins), " Coins"}), yBonus); }
void bikespawn::spawnexp() { makePopup("+1 exp", yExp); }
void bikespawn::spawnexp2() { makePopup("+3 exp", yExp); }
void bikespawn::spawnexp3() { makePopup("+5 exp", yExp); }

void bikespawn::createexplosion() {
    if (!explosion) throw eng::MissingContent("no template explosion");
    const eng::Transform& canvas = world().find("Canvas").transform();
    eng::GameObject& blast = world().instantiate(*explosion, canvas.position(), canvas.rotation());
    blast.transform().setPosition(world().find("mopo").transform().position());
    blast.transform().setRotation(eng::identityRotation());
    eng::GameObject& p = makePopup("Engine overheat!", 0.0f);
    if (auto* text = p.tryComponentInChildren<eng::UiText>(true)) text->color = eng::Color{1.0f, 0.0f, 0.0f, 1.0f};
    p.component<kaasu::coinprefab>().mytime = -300.0f;
}

}  // namespace kaasu
