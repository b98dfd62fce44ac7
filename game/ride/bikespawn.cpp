/*
 * Sets up a ride and puts the bike back for each new attempt. start reads the map and bike numbers
 * from the preferences, builds the map's scenery and ends in restartmopo, which can also be called
 * alone for a restart. restartmopo resets what the map needs through perMapReset, replaces the
 * bike, and then tells other components and this one's own routines to attach to the new copy. The
 * map number maa steers nearly every choice: 0 to 13 are maps and 100 to 199 are levels. The rest
 * makes popups, loading icons and default player names under "Canvas".
 */
#include "game/ride/bikespawn.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/angles.h"
#include "engine/core/number_text.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_rect.h"
#include "game/bike/BikeCamera.h"
#include "game/common/engine_bits.h"
#include "game/ride/coinprefab.h"
#include "game/world/policecarnight.h"

namespace kaasu {

using eng::Vec3;

namespace {
eng::Preferences& prefs() { return eng::Preferences::instance(); }

// The position in this table is the bike number kept in the "mopo" preference, so entries must not
// be reordered or inserted in the middle: a saved 7 would then load another bike. bikeResource has
// the last index, 20, written out and must change with the table.
constexpr const char* bikeResources[21] = {
    "mopo1skootteri", "mopo2pv",     "mopo3isorengasmopo", "mopo4manki", "mopo5uusmopo", "mopo6uusskootteri",
    "mopo7kevari",    "mopo8cbr",    "mopo9fighter",       "mopo10street750", "mopo11cross", "mopo12harley",
    "mopo13r1",       "mopo14bking", "mopo15k8",           "mopo16busa", "mopo17duke",   "mopo18h2",
    "mopo19turbine",  "mopo201100cc", "mopo21atv"};

// Where each map's scenery set goes (created at the pose of "Canvas", then placed).
constexpr float yawChallenge2 = 133.0f;
constexpr float yawWood = -40.019f;
constexpr float yawChallenge3 = 140.0f;
const Vec3 atChallenge2{305.2f, 1.53f, 75.4f};
const Vec3 atWood{399.6f, -4.9f, -82.3f};
const Vec3 atChallenge{2.0f, 0.0f, 0.0f};
const Vec3 atChallenge3Start{284.3f, 1.53f, 66.7f};
// start runs buildScenery and then restartmopo, which replaces this set straight away, so the one
// ridden on stands at x 284.0, not at 284.3.
const Vec3 atChallenge3Spawn{284.0f, 1.53f, 66.7f};
const Vec3 atPelicity13{331.0f, 1.0f, 87.0f};
const Vec3 atPelicityLevels{312.5f, 1.0f, 586.3f};
}  // namespace

// Null means there is no such bike; restartmopo then spawns and paints nothing but still carries
// out its other steps.
const char* bikespawn::bikeResource(int bike) { return bike >= 0 && bike <= 20 ? bikeResources[bike] : nullptr; }

// Bikes 0 to 6, 10 and 11. For the others restartmopo leaves the dial's sprite as it is.
bool bikespawn::usesSmallRevCounter(int bike) { return (bike >= 0 && bike <= 6) || bike == 10 || bike == 11; }

// ---- set-up ---------------------------------------------------------------------------------

void bikespawn::start() {
    // Resources nothing holds are released by the scene change itself; there is no collector to run.
    maa = prefs().getInt("maa");
    // Read here but not in restartmopo, which reads only maa again. A bike number changed in the
    // preferences alone does not take effect on a restart.
    moponumero = prefs().getInt("mopo");
    BikeCamera* cam = world().find("Main Camera").tryComponent<BikeCamera>();
    if (!cam) return;   // a scene without a ride camera (the garage) runs no ride set-up
    cam->ready = 0;
    buildScenery();
    if (maa >= 100 && maa <= 199) {
        // buildScenery has already destroyed the minimap for these maps, so not finding it here is
        // normal and must not be an error.
        if (eng::GameObject* minimap = world().tryFind("minimap")) world().destroy(*minimap);   // gone with the scenery step
        if (maa == 100) {
            spawnhelp1();
            spawnhelp2();
        } else if (maa == 101) {
            spawnhelp3();
        } else if (maa == 102) {
            spawnhelp4();
        }
        placeSet("pelicity", atPelicityLevels, nullptr, "challenge");
        // Comes after the town is placed, so that cars belonging to the town can be found as well.
        destroyTagged("car");
    }
    // Last, because perMapReset looks up the scenery placed above by name.
    restartmopo();
}

// The name given here is how later steps find the set again: perMapReset destroys "challenge" and
// "haasteet" by name before placing fresh ones.
eng::GameObject& bikespawn::placeSet(eng::GameObject& templ, Vec3 at, const float* yaw, const std::string& name) {
    const eng::Transform& canvas = world().find("Canvas").transform();
    eng::GameObject& set = world().instantiate(templ, canvas.position(), canvas.rotation());
    set.transform().setPosition(at);
    // A null yaw is not the same as 0: it leaves the set with the rotation taken from "Canvas".
    if (yaw) set.transform().setEulerAngles(Vec3(0.0f, *yaw, 0.0f));
    set.setName(name);
    // The set's still meshes draw as a few merged chunks; the objects stay for the game.
    world().system<eng::RenderSystem>().mergeStill(set);
    return set;
}

eng::GameObject& bikespawn::placeSet(const std::string& resource, Vec3 at, const float* yaw, const std::string& name) {
    // Holds whatever was last placed through this overload. On a level that ends up being the
    // obstacle set from loadLevelSet, not the town.
    builtScenery_ = resource;
    return placeSet(eng::Resources::instance().load(resource), at, yaw, name);
}

// Places the scenery that belongs to maa. The minimap is removed afterwards unless a branch clears
// the flag, so a new map loses it by default.
void bikespawn::buildScenery() {
    bool destroyMinimap = true;
    if (maa == 0) {
        placeSet("challenge2", atChallenge2, &yawChallenge2, "challenge");
    } else if (maa == 1) {
        placeSet("newcity", Vec3(0.0f), nullptr, "newcity");
        destroyMinimap = false;
        setOcclusionCulling(world().find("Main Camera"), true);
    } else if (maa == 2 || maa == 4 || maa == 5) {
        // Three tracks share one position and yaw and one name, "mapwood": map 2 takes CartTrack,
        // 4 takes CartTrack2 and 5 takes CartTrack3.
        const char* name = maa == 2 ? "CartTrack" : maa == 4 ? "CartTrack2" : "CartTrack3";
        placeSet(name, atWood, &yawWood, "mapwood");
    } else if (maa == 3) {
        placeSet("challenge", atChallenge, nullptr, "challenge");
    } else if (maa == 6) {
        if (!CarTrack4) throw eng::MissingContent("no template CarTrack4");
        // This set comes from a template reference, not a resource name, so the overload that
        // records the name is not used and it is noted by hand.
        builtScenery_ = "CarTrack4";
        placeSet(*CarTrack4, atWood, &yawWood, "mapwood");
    } else if (maa == 7 || maa == 8) {
        placeSet("challenge3", atChallenge3Start, &yawChallenge3, "challenge");
    } else if (maa == 9) {
        placeSet("gasstationscene", Vec3(0.0f), nullptr, "challenge");
    } else if (maa >= 10 && maa <= 12) {
        // These maps have scenes of their own. The night city's still scenery draws as merged
        // chunks, as a placed set's does; the others lay their road as they are ridden.
        if (maa == 10)
            if (eng::GameObject* city = world().tryFind("nightcity")) world().system<eng::RenderSystem>().mergeStill(*city);
    } else if (maa == 13) {
        placeSet("pelicity", atPelicity13, nullptr, "challenge");
    } else if (maa >= 100 && maa <= 199) {
        // The levels' town is made by the set-up's own level step, after their hints.
    } else {
        // A number without a map, such as 14 or 200, places nothing and keeps the minimap.
        destroyMinimap = false;
    }
    // find gives a reference and no null to test, so the scenes of these maps are expected to
    // contain a "minimap".
    if (destroyMinimap) world().destroy(world().find("minimap"));
}

// Handles are kept instead of raw pointers because destroying one object can take another of the
// list with it, for example a tagged child; get is asked again before each destroy. respawns is
// overwritten by every call, so after two calls it holds only the second tag's objects.
void bikespawn::destroyTagged(const char* tag) {
    std::vector<eng::GameObject*> found;
    world().findAllWithTag(tag, found);
    respawns.assign(found.begin(), found.end());
    for (auto& r : respawns)
        if (eng::GameObject* o = r.get()) world().destroy(*o);
}

// ---- the spawn step -------------------------------------------------------------------------------

void bikespawn::restartmopo() {
    // The order matters: the map is reset first, then the old bike goes, the new one is made and
    // painted, and only then are the messages sent that make others look for its parts.
    eng::World& w = world();
    maa = prefs().getInt("maa");
    if (auto* s = w.find("sound1").tryComponent<eng::AudioSource>()) s->volume = 1.0f;
    perMapReset();
    if (eng::GameObject* s4 = w.tryFind("sound4")) {
        w.sendMessage(*s4, "findparts");
        if (auto* src = s4->tryComponent<eng::AudioSource>()) src->volume = 0.2f;
    }
    if (eng::GameObject* police = w.tryFind("policecar"))
        if (auto* src = police->tryComponent<eng::AudioSource>()) src->volume = 0.0f;
    w.broadcastToTag("seisoja", "findparts2");
    w.find("Main Camera").component<BikeCamera>().ready = 0;
    // Each name is looked up and destroyed separately, and one that is not there is skipped, as on
    // the first spawn of a ride.
    for (const char* name : {"mopo", "Player", "WheelFront", "WheelBack"})
        if (eng::GameObject* o = w.tryFind(name)) w.destroy(*o);
    setText(w.find("current wheelie"), "");

    // Stays null when the bike number has no resource, which skips the heading and paint steps
    // below.
    eng::GameObject* spawned = nullptr;
    if (const char* res = bikeResource(moponumero)) {
        const eng::Transform& canvas = w.find("Canvas").transform();
        eng::GameObject& bike = w.instantiate(eng::Resources::instance().load(res), canvas.position(), canvas.rotation());
        // The pose of "Canvas" serves only to create the copy; the real place is that of
        // "spawnplace", which the scene must contain.
        bike.transform().setPosition(w.find("spawnplace").transform().position());
        bike.transform().setEulerAngles(Vec3(0.0f, 45.0f, 0.0f));
        bike.setName("mopo");
        if (usesSmallRevCounter(moponumero)) setSprite(w.find("Tachometer"), mittarihidas);
        spawned = &bike;
    }
    // The new copy is addressed directly: "mopo" by name would still find the old bike this frame.
    if (spawned) {
        // Levels and maps 11 and 12 start facing 0 degrees in place of the 45 set above.
        if (maa > 99 || maa == 11 || maa == 12) spawned->transform().setEulerAngles(Vec3(0.0f));
        // A value of 5 in part 16 leaves out the first paint pass. chassisPaint20 runs for every
        // spawned bike, and after that pass.
        if (paidparts[16] != 5) specialPaintPass1(*spawned);
        chassisPaint20(*spawned);
    }
    // The first and last messages go to this object itself, where both names are registered as
    // routines. They are sent once the new bike has its name, position and first paint.
    w.sendMessage(gameObject(), "tarratmyohas");
    w.sendMessage(w.find("Main Camera"), "findparts2");
    w.sendMessage(gameObject(), "changeparts3");
}

// Puts back what a ride changes on the current map. Maps without a branch, such as 1, 2 or 9, keep
// their scenery between attempts.
void bikespawn::perMapReset() {
    eng::World& w = world();
    if (maa == 0) {
        // The old set is looked up and destroyed before the new one exists, because both carry the
        // name "challenge" and a later search could pick the wrong one.
        w.destroy(w.find("challenge"));
        placeSet("challenge2", atChallenge2, &yawChallenge2, "challenge");
        destroyTagged("palikka");
    } else if (maa == 3) {
        w.destroy(w.find("challenge"));
        placeSet("challenge", atChallenge, nullptr, "challenge");
        destroyTagged("palikka");
    } else if (maa == 7 || maa == 8) {
        w.destroy(w.find("challenge"));
        placeSet("challenge3", atChallenge3Spawn, &yawChallenge3, "challenge");
        destroyTagged("palikka");
        destroyTagged("car");
    } else if (maa == 10) {
        eng::GameObject& police = w.find("policecarnight");
        w.sendMessage(police, "backtobase");
        if (auto* lead = police.tryComponent<policecarnight>()) lead->timeria = 0.0f;
        eng::Transform& groups = w.find("poliisijutut").transform();
        // The groups are reached by index, so "poliisijutut" must have at least six children; all
        // six are switched off for the new attempt.
        for (int i = 0; i < 6; ++i) groups.child(i).gameObject().setActive(false);
    } else if (maa == 11) {
        // The two pieces of road go back to their starting places, 286.3 apart along z (21.5 and
        // -264.8).
        w.find("osa1").transform().setLocalPosition(Vec3(0.0f, -2.0f, 21.5f));
        w.find("osa2").transform().setLocalPosition(Vec3(0.0f, -2.0f, -264.8f));
    } else if (maa >= 100 && maa <= 199) {
        // The hints of levels 101 and 102 are shown again at each restart; those of level 100 are
        // made only in start.
        if (maa == 101) spawnhelp3();
        if (maa == 102) spawnhelp4();
        // On the first spawn there is no old set yet, so a missing "haasteet" is expected.
        if (eng::GameObject* old = w.tryFind("haasteet")) w.destroy(*old);
        loadLevelSet();
    }
}

void bikespawn::loadLevelSet() {
    eng::World& w = world();
    // Turns the level into the number of an obstacle set. 100 to 124 give 1 to 25, 125 to 149 give
    // 1 to 25 again, and from 150 the count restarts at 1, so 100, 125 and 150 all load set 1.
    const int n = maa <= 124 ? maa - 99 : maa <= 149 ? maa - 124 : maa - 149;
    eng::GameObject& set = placeSet("haasteradat/haasteobjektit" + std::to_string(n), Vec3(0.0f), nullptr, "haasteet");
    (void)set;
    // Levels that reuse a set differ by what is switched on in addition: from 125 the first child
    // of "osat2", and from 150 that of "osat3" as well.
    if (maa >= 125) {
        eng::GameObject* osat2 = w.tryFind("osat2");
        if (!osat2) return;   // one guarded step: a missing "osat2" also skips "osat3"
        if (eng::Transform* c = osat2->transform().tryChild(0)) c->gameObject().setActive(true);
        if (maa >= 150)
            if (eng::GameObject* osat3 = w.tryFind("osat3"))
                if (eng::Transform* c = osat3->transform().tryChild(0)) c->gameObject().setActive(true);
    }
}


// ---- overlays, hints and names --------------------------------------------------------------------

namespace {
// The height under "Canvas" where a new popup covers no other popup still shown: the height asked for,
// else moved up by its own height until it is clear, so two rewards of one moment both read.
float clearPopupHeight(const eng::Transform& canvas, const eng::GameObject& popup, float y) {
    // Without a rect the popup has no known size, so nothing can be tested and the height asked
    // for stands.
    const auto* rect = popup.tryComponent<eng::UiRect>();
    if (!rect) return y;
    const eng::Vec2 size = rect->size;
    const int count = canvas.childCount();
    // The number of moves is limited by the number of children, so the search ends even on a
    // crowded canvas; the last height tried is then used.
    for (int moves = 0; moves <= count; ++moves) {
        bool covered = false;
        for (int i = 0; i < count && !covered; ++i) {
            const eng::GameObject& other = canvas.child(i).gameObject();
            // Popups are the copies of one template, so they share its copy's name.
            if (&other == &popup || !other.activeInHierarchy() || other.name() != popup.name()) continue;
            const auto* r = other.tryComponent<eng::UiRect>();
            if (!r) continue;
            const Vec3 at = other.transform().localPosition();
            // Two centred rectangles overlap when their centres are closer than half the sum of
            // their sizes. With two popups 40 high, one at 0 covers a new one at 0 but not one at
            // 40, as touching edges do not count. The new popup sits at x 0, so the other's x is
            // the whole distance.
            covered = std::fabs(at.y - y) < (size.y + r->size.y) * 0.5f && std::fabs(at.x) < (size.x + r->size.x) * 0.5f;
        }
        if (!covered) return y;
        // After a move all children are tested again, since the new height may meet a popup that
        // was clear before.
        y += size.y;
    }
    return y;
}
}  // namespace

// Creates one popup and returns it, so that the caller can still adjust the copy, as the help
// texts do.
eng::GameObject& bikespawn::makePopup(const std::string& text, float y) {
    if (!coinprefab) throw eng::MissingContent("no popup template coinprefab");
    eng::Transform& canvas = world().find("Canvas").transform();
    eng::GameObject& popup = world().instantiate(*coinprefab, canvas.position(), canvas.rotation());
    popup.transform().setParent(&canvas, false);
    // The parent is set first because the position is relative to it. By now the popup is itself a
    // child of the canvas, which is why clearPopupHeight has to leave it out.
    popup.transform().setLocalPosition(Vec3(0.0f, clearPopupHeight(canvas, popup, y), 0.0f));
    setText(popup, text);
    return popup;
}

void bikespawn::makeloading() {
    // A missing template throws before anything is created.
    if (!loadingicon) throw eng::MissingContent("no template loadingicon");
    eng::Transform& canvas = world().find("Canvas").transform();
    eng::GameObject& icon = world().instantiate(*loadingicon, canvas.position(), canvas.rotation());
    icon.transform().setParent(&canvas, false);
    icon.transform().setLocalPosition(Vec3(0.0f));
}

void bikespawn::newplayer2() {
    if (!newplayerhelper) throw eng::MissingContent("no template newplayerhelper");
    eng::Transform& canvas = world().find("Canvas").transform();
    eng::GameObject& help = world().instantiate(*newplayerhelper, canvas.position(), canvas.rotation());
    help.transform().setParent(&canvas, false);
    // Placed at the canvas origin without the search for free height that makePopup does, so it
    // may cover popups.
    help.transform().setLocalPosition(Vec3(0.0f));
}

// Gives names such as "Bomber52817". The number is random and not compared with other players, so
// two may get the same name.
std::string bikespawn::defaultPlayerName() {
    return "Bomber" + eng::plainDecimal(static_cast<long long>(world().random().range(0, 9999999)));
}

void bikespawn::newplayer() {
    eng::GameObject& menu = world().find("namemenu");
    menu.transform().setLocalPosition(Vec3(0.0f));
    // The child is chosen by its place in the menu, so reordering the menu's children in the scene
    // would switch on a different one.
    menu.transform().child(3).gameObject().setActive(true);
    newplayergarage();
}

void bikespawn::newplayergarage() {
    const std::string name = defaultPlayerName();
    setText(world().find("nametext"), name);
    setText(world().find("inputfieldtextt"), name);
    setText(world().find("InputFieldname"), name);
    // Saved at once, not only when the player confirms it. From then on "myname" exists, and
    // verkkooma's board entries open a board without asking for a name.
    prefs().setString("myname", name);
}

// Asked for at 120 so that it stands above the second hint, which level 100 shows at 0 at the same
// time.
void bikespawn::spawnhelp1() { makePopup("Drive to goal!", 120.0f); }

void bikespawn::spawnhelp2() {
    eng::GameObject& p = makePopup("Lean back\n while accelerate\nto wheelie over red area!", 0.0f);
    // Set on this copy only; the popup of spawnhelp1 keeps the template's own value.
    p.component<kaasu::coinprefab>().mytime = -200.0f;
}

void bikespawn::spawnhelp3() {
    eng::GameObject& p = makePopup("Tap forward\n while accelerate\nto drift over green area!", 0.0f);
    p.component<kaasu::coinprefab>().mytime = -200.0f;
}

void bikespawn::spawnhelp4() {
    eng::GameObject& p = makePopup("Lean forward\n+brake to endo over blue area!", 0.0f);
    p.component<kaasu::coinprefab>().mytime = -200.0f;
}

eng::Routine bikespawn::laavat() {
    // The waits add up: the passes run 0.2 and 1.2 seconds after the start. Each pass searches
    // again, so lava that appeared in between is covered and no object pointer is kept across a
    // wait.
    for (float delay : {0.2f, 1.0f}) {
        co_await eng::wait(delay);
        std::vector<eng::GameObject*> lava;
        world().findAllWithTag("lava", lava);
        for (eng::GameObject* o : lava) setMaterial(*o, lavatexture);
    }
}

void registerbikespawn() {
    // The quoted names are what messages and scenes use: restartmopo itself sends "tarratmyohas"
    // and "changeparts3", so those strings must match here. Members that wait between steps are
    // registered as routines, the others as operations.
    eng::Registry::instance()
        .component<bikespawn>("bikespawn")
        .field("maa", &bikespawn::maa)
        .field("moponumero", &bikespawn::moponumero)
        .field("paidparts", &bikespawn::paidparts)
        .field("CarTrack4", &bikespawn::CarTrack4)
        .field("mittarihidas", &bikespawn::mittarihidas)
        .field("coinprefab", &bikespawn::coinprefab)
        .field("loadingicon", &bikespawn::loadingicon)
        .field("newplayerhelper", &bikespawn::newplayerhelper)
        .field("lavatexture", &bikespawn::lavatexture)
        .field("chassismaterial", &bikespawn::chassismaterial)
        .field("vanne1material", &bikespawn::vanne1material)
        .field("vanne2material", &bikespawn::vanne2material)
        .field("bodymaterial", &bikespawn::bodymaterial)
        .field("seatmaterial", &bikespawn::seatmaterial)
        .field("mustamaterial", &bikespawn::mustamaterial)
        .field("takavalomaterial", &bikespawn::takavalomaterial)
        .field("chromeomaterial", &bikespawn::chromeomaterial)
        .field("explosion", &bikespawn::explosion)
        .field("ollaankodailys", &bikespawn::ollaankodailys)
        .field("coins", &bikespawn::coins)
        .field("flips", &bikespawn::flips)
        .field("tricks", &bikespawn::tricks)
        .field("donitsit", &bikespawn::donitsit)
        .field("laptime", &bikespawn::laptime)
        .operation("restartmopo", &bikespawn::restartmopo)
        .operation("makeloading", &bikespawn::makeloading)
        .operation("newplayer2", &bikespawn::newplayer2)
        .operation("newplayer", &bikespawn::newplayer)
        .operation("newplayergarage", &bikespawn::newplayergarage)
        .operation("spawnhelp1", &bikespawn::spawnhelp1)
        .operation("spawnhelp2", &bikespawn::spawnhelp2)
        .operation("spawnhelp3", &bikespawn::spawnhelp3)
        .operation("spawnhelp4", &bikespawn::spawnhelp4)
        .routine("laavat", &bikespawn::laavat)
        .operation("spawncoins", &bikespawn::spawncoins)
        .operation("spawncoinslap", &bikespawn::spawncoinslap)
        .operation("spawncoinsvoltti", &bikespawn::spawncoinsvoltti)
        .operation("spawncoinscheckpoint", &bikespawn::spawncoinscheckpoint)
        .operation("spawncoinsdonitsi", &bikespawn::spawncoinsdonitsi)
        .operation("spawncoinsdonitsi2", &bikespawn::spawncoinsdonitsi2)
        .operation("spawncoinsvoltti2", &bikespawn::spawncoinsvoltti2)
        .operation("spawncoinsvoltti3", &bikespawn::spawncoinsvoltti3)
        .operation("spawncoinstuntti", &bikespawn::spawncoinstuntti)
        .operation("spawncoinswheelie", &bikespawn::spawncoinswheelie)
        .operation("spawncoinswheelie2", &bikespawn::spawncoinswheelie2)
        .operation("spawnshiftcoins", &bikespawn::spawnshiftcoins)
        .operation("spawnstuntcoins", &bikespawn::spawnstuntcoins)
        .operation("spawnstuntcoins5", &bikespawn::spawnstuntcoins5)
        .operation("spawncratecoins", &bikespawn::spawncratecoins)
        .operation("spawnhidden", &bikespawn::spawnhidden)
        .operation("spawnloopcoins", &bikespawn::spawnloopcoins)
        .operation("spawnstuntcoins2", &bikespawn::spawnstuntcoins2)
        .operation("spawnstuntcoins3", &bikespawn::spawnstuntcoins3)
        .operation("spawnstuntcoins4", &bikespawn::spawnstuntcoins4)
        .operation("spawncoinspoltto", &bikespawn::spawncoinspoltto)
        .operation("spawnexp", &bikespawn::spawnexp)
        .operation("spawnexp2", &bikespawn::spawnexp2)
        .operation("spawnexp3", &bikespawn::spawnexp3)
        .operation("createexplosion", &bikespawn::createexplosion)
        .operation("colorize", &bikespawn::colorize)
        .routine("tarratmyohas", &bikespawn::tarratmyohas)
        .routine("changeparts3", &bikespawn::changeparts3)
        // The sixteen paint buttons, bound by name in the scenes.
        .operation("ispaint1", &bikespawn::ispaint1)
        .operation("ispaint2", &bikespawn::ispaint2)
        .operation("ispaint3", &bikespawn::ispaint3)
        .operation("ispaint4", &bikespawn::ispaint4)
        .operation("ispaint5", &bikespawn::ispaint5)
        .operation("ispaint6", &bikespawn::ispaint6)
        .operation("ispaint7", &bikespawn::ispaint7)
        .operation("ispaint8", &bikespawn::ispaint8)
        .operation("ispaint9", &bikespawn::ispaint9)
        .operation("ispaint10", &bikespawn::ispaint10)
        .operation("ispaint11", &bikespawn::ispaint11)
        .operation("ispaint12", &bikespawn::ispaint12)
        .operation("ispaint13", &bikespawn::ispaint13)
        .operation("ispaint14", &bikespawn::ispaint14)
        .operation("ispaint15", &bikespawn::ispaint15)
        .operation("ispaint16", &bikespawn::ispaint16);
}

}  // namespace kaasu
