#pragma once
// bikespawn: the ride set-up on the object "bikespawn". At start it turns the hand-over
// preferences `maa` (map or level) and `mopo` (bike) into a ride: it builds the map's scenery,
// then spawns the bike. `restartmopo` is the spawn step, run at start and at every restart in
// place: per-map reset, re-find messages, old bike out, new bike in.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace kaasu {

class bikespawn : public eng::Component {
public:
    int maa = 0;                       // map number, read at start and at every spawn
    int moponumero = 0;                // bike number, read once at start
    std::array<int, 20> paidparts{};   // fitted variant per part slot (index = slot - 1)
    std::vector<eng::Ref<eng::GameObject>> respawns;   // the last lookup by tag
    eng::Ref<eng::GameObject> CarTrack4;       // scenery template of map 6
    std::string mittarihidas;                  // rev-counter face of the small bikes (sprite name)
    eng::Ref<eng::GameObject> coinprefab;      // popup text template
    eng::Ref<eng::GameObject> loadingicon;
    eng::Ref<eng::GameObject> newplayerhelper;
    std::string lavatexture;                   // lava surface material name

    // Popup fields that scorers fill before calling a popup.
    float coins = 0.0f;
    int flips = 0;
    int tricks = 0;
    int donitsit = 0;
    float laptime = 0.0f;
    eng::Ref<eng::GameObject> explosion;
    int ollaankodailys = 0;

    void start() override;

    void restartmopo();
    void makeloading();
    void newplayer2();
    void newplayer();
    void newplayergarage();
    void spawnhelp1();
    void spawnhelp2();
    void spawnhelp3();
    void spawnhelp4();
    eng::Routine laavat();

    // Reward and event popups: the caller fills the field first, then calls.
    void spawncoins();
    void spawncoinslap();
    void spawncoinsvoltti();
    void spawncoinscheckpoint();
    void spawncoinsdonitsi();
    void spawncoinsdonitsi2();
    void spawncoinsvoltti2();
    void spawncoinsvoltti3();
    void spawncoinstuntti();
    void spawncoinswheelie();
    void spawncoinswheelie2();   // the bowling reward: pays too
    void spawnshiftcoins();
    void spawnstuntcoins();
    void spawnstuntcoins5();
    void spawncratecoins();
    void spawnhidden();
    void spawnloopcoins();
    void spawnstuntcoins2();
    void spawnstuntcoins3();
    void spawnstuntcoins4();
    void spawncoinspoltto();
    void spawnexp();
    void spawnexp2();
    void spawnexp3();
    void createexplosion();

    // The bike model resource of a bike number, and whether it uses the small rev counter.
    static const char* bikeResource(int bike);
    static bool usesSmallRevCounter(int bike);

    // The resource of the scenery set the last set-up or spawn built ("" for none), for reports.
    const std::string& builtScenery() const { return builtScenery_; }

    // A text popup: a copy of `coinprefab` under "Canvas" at local (0, y, 0).
    eng::GameObject& makePopup(const std::string& text, float y);

private:
    void buildScenery();
    eng::GameObject& placeSet(eng::GameObject& templ, eng::Vec3 at, const float* yaw, const std::string& name);
    eng::GameObject& placeSet(const std::string& resource, eng::Vec3 at, const float* yaw, const std::string& name);
    void destroyTagged(const char* tag);
    void perMapReset();
    void loadLevelSet();
    void specialPaintPass1(eng::GameObject& bike);
    void chassisPaint20(eng::GameObject& bike);
    std::string defaultPlayerName();

    std::string builtScenery_;
};

void registerbikespawn();

}  // namespace kaasu
