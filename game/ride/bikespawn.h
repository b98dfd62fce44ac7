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
#include "engine/render/render_library.h"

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

    // The saved look: the colour groups the bike models share, by name; bike b's renderers use
    // "<name>_<b>" (bike_look_names.h).
    std::string chassismaterial = "chassismaterial";
    std::string vanne1material = "vanne1material";
    std::string vanne2material = "vanne2material";
    std::string bodymaterial = "bodymaterial";
    std::string seatmaterial = "seatmaterial";
    std::array<std::string, 16> specialpaint = defaultSpecialPaints();   // "specialpaint1" ...
    std::array<std::string, 17> specialpaintit = defaultBike20Paints();  // bike 20's paints
    std::string mustamaterial = "black";
    std::string takavalomaterial = "taillight";
    std::string chromeomaterial = "chrome";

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

    // The saved look (colours, special paints, fitted parts) on the new bike.
    void colorize();
    eng::Routine tarratmyohas();
    eng::Routine changeparts3();
    void ispaint(int k);   // paint button k: bike 17's panels and the "body1" objects
    void ispaint1() { ispaint(1); }
    void ispaint2() { ispaint(2); }
    void ispaint3() { ispaint(3); }
    void ispaint4() { ispaint(4); }
    void ispaint5() { ispaint(5); }
    void ispaint6() { ispaint(6); }
    void ispaint7() { ispaint(7); }
    void ispaint8() { ispaint(8); }
    void ispaint9() { ispaint(9); }
    void ispaint10() { ispaint(10); }
    void ispaint11() { ispaint(11); }
    void ispaint12() { ispaint(12); }
    void ispaint13() { ispaint(13); }
    void ispaint14() { ispaint(14); }
    void ispaint15() { ispaint(15); }
    void ispaint16() { ispaint(16); }
    // The part sockets the ride bike switches, with their slots.
    struct LookSocket {
        const char* name;
        int slot;
    };
    static constexpr std::array<LookSocket, 9> lookSockets{{{"parts1", 1}, {"parts2", 2}, {"parts3", 3},
                                                           {"parts4", 4}, {"iskarinpaikka", 5}, {"chassisparent", 6},
                                                           {"turbonpaikka", 7}, {"putkenpaikka", 9}, {"nitronpaikka", 10}}};
    // A socket answers to its own name or to its slot's shop name "parts<slot>".
    static eng::GameObject* findSocket(eng::World& w, const char* name, int slot);
    // The look of the named material (special paints, black, tail light, chrome) made on first use.
    static eng::MaterialDesc lookMaterial(const std::string& name);
    static std::array<std::string, 16> defaultSpecialPaints();
    static std::array<std::string, 17> defaultBike20Paints();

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
    // Look helpers (bikespawn_look.cpp).
    void specialPaintRule(int k);
    void paintTagged(const char* tag, const std::string& material);
    bool paintAllSlots(const char* name, int slots, const std::string& material);
    bool paintSocketChildren(const char* name, const std::string& material);
    bool switchSocket(const char* name, int slot, int level);
    bool applyLights();
    bool placeRearWheel();
    int spawnerBike();

    std::string builtScenery_;
};

void registerbikespawn();

}  // namespace kaasu
