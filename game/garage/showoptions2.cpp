/*
 * Turns a press on a garage menu button into a list of small steps and runs them in order.
 * showopti and hideoptions look up the row for shownumber, and run carries out one step at a time
 * on objects it finds by name in the world. Nothing remembers which panel is open: the state lies
 * in the panels' positions, the active flags of child objects, the saved preferences and the
 * showroom camera's fields. Opening a number that needs an unlocked bike is checked once, before
 * the first step, so a row never stops halfway because of a lock.
 */
#include "game/garage/showoptions2.h"

#include <string>
#include <string_view>

#include "content/generators/upgrade_rows.h"
#include "engine/audio/audio_source.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "game/bike/ride_pause.h"
#include "game/bike/sound1.h"
#include "game/common/engine_bits.h"
#include "game/garage/bike_locks.h"
#include "game/garage/parts_panel.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/ride_handover.h"
#include "game/garage/saveparts.h"
#include "game/garage/sellmenu.h"
#include "game/garage/showoptions2_rows.h"
#include "game/modes/achi.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {

const eng::Vec3 shown(0.0f);
// Parked panels are only moved, not switched off, so they stay active and can still be found by
// name. The four spots differ in x and y, but a later move to any position brings a panel back
// from each of them alike.
const eng::Vec3 parkA(9990.0f, 150.0f, 0.0f);
const eng::Vec3 parkB(99990.0f, 150.0f, 0.0f);
const eng::Vec3 parkC(9990.0f, 0.0f, 0.0f);
const eng::Vec3 parkD(99990.0f, 0.0f, 0.0f);
const eng::Vec3 pivotNormal(0.13f, -4.429f, 40.31f);
// Only x differs from pivotNormal, by 0.63, so switching between the two slides the pivot sideways
// and keeps its height and depth.
const eng::Vec3 pivotAside(-0.5f, -4.429f, 40.31f);
constexpr int ridingScene = 1;
constexpr const char* seriesButtons[] = {"seriesbutton2", "seriesbutton3", "seriesbutton4", "seriesbutton5"};

eng::Preferences& prefs() { return eng::Preferences::instance(); }

// Also an inactive object: the router hides objects and shows them again.
eng::GameObject* anyObject(eng::World& w, std::string_view name) {
    // The first match wins, so names are expected to be unique here. Null means no such object,
    // which the caller skips.
    for (const auto& o : w.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

// Copies a local position, so panel and anchor meet on screen only if their parents share the same
// frame.
void toAnchor(eng::World& w, const char* panel, const char* anchor) {
    w.find(panel).transform().setLocalPosition(w.find(anchor).transform().localPosition());
}

void moveAll(eng::World& w, std::initializer_list<const char*> names, eng::Vec3 to) {
    for (const char* name : names) w.find(name).transform().setLocalPosition(to);
}

// The named object itself stays active and can be found again; just its first child is switched,
// so that child has to remain first in the scene.
void setChild0(eng::World& w, std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) w.find(name).transform().child(0).gameObject().setActive(on);
}

// A record as a whole number, halves away from zero. A record of 0 shows its digit: a bare label
// and unit would read as a missing value.
std::string whole(double v) { return eng::plainDecimal(eng::roundHalfAway(v)); }
std::string decimal(int v) { return eng::plainDecimal(static_cast<long long>(v)); }

// "label value" when the key was ever written, else "label -".
std::string storedOrDash(const char* label, const char* key, const char* unit = "") {
    std::string text = label;
    // Tests for the key and not for 0, so a stored 0 still shows as a result. With "timeattack" at
    // 45 the text is "Timeattack: 45 S."; if it was never written, "Timeattack: -" without the
    // unit.
    if (!prefs().hasKey(key)) return text + "-";
    return text + decimal(prefs().getInt(key)) + unit;
}

}  // namespace

// This is the bike the showroom displays, which can differ from the saved "mopo" until a ShownBike
// step copies it there.
int showoptions2::bikeOnShow() { return world().find("renderplace").component<rendercamera>().mopo; }

// The button is hidden by giving both images the `empty` sprite; its objects stay active and in
// place.
void showoptions2::setBackLook(const std::string& plate, const std::string& arrow) {
    world().find("primarybackbutton").component<eng::UiImage>().sprite = plate;
    world().find("primarybackbutton2").component<eng::UiImage>().sprite = arrow;
}

// Asks about the preview card's bike: for bike 3 the key is "paintmopo3". Any value but 0 leaves
// the child as it was, in both directions.
void showoptions2::colourPanelIfPlain(bool on) {
    if (prefs().getInt("paintmopo" + std::to_string(previewCard(world()).mopo)) == 0)
        setChild0(world(), {"Main Camera"}, on);
}

// The ride menu's first use: the series are closed to a new player, and an overlay tells what
// the menu offers.
void showoptions2::firstPress() {
    if (prefs().hasKey("firstpress")) return;
    // The presence of the key marks the first press. It is written before the template is checked,
    // so later presses return above even when the template is missing.
    prefs().setInt("firstpress", 1);
    for (const char* name : seriesButtons) world().find(name).component<eng::UiButton>().interactable = false;
    if (!playerhelper1a) throw eng::MissingContent("no template playerhelper1a");
    eng::Transform& canvas = world().find("Canvas").transform();
    eng::GameObject& help = world().instantiate(*playerhelper1a, canvas.position(), canvas.rotation());
    help.transform().setParent(&canvas, false);
    // Set after the parent, because the local position is relative to the canvas: zero puts the
    // overlay at its origin.
    help.transform().setLocalPosition(shown);
}

// Float records are rounded to whole numbers, so 12.5 in "myrecord" shows as "Wheelie record:
// 13M.". The first five lines print a number in any case; the last four show a dash until their
// key exists.
void showoptions2::fillRecords() {
    eng::World& w = world();
    auto& p = prefs();
    setText(w.find("driftingrecord"), "Drifting record: " + decimal(p.getInt("driftmeter")) + "M.");
    setText(w.find("wheelie record"), "Wheelie record: " + whole(p.getFloat("myrecord")) + "M.");
    setText(w.find("endo record"), "Endo record: " + whole(p.getFloat("myrecord2")) + "M.");
    setText(w.find("max wheeliespeed"), "Max wheelie speed: " + decimal(p.getInt("fastest")) + "Km/h");
    setText(w.find("total wheelie"), "Total wheelies: " + whole(p.getFloat("totalwheelies")) + "KM.");
    setText(w.find("time record4"), storedOrDash("City challenge Record: ", "challengerecord"));
    setText(w.find("time record5"), storedOrDash("Timeattack: ", "timeattack", " S."));
    setText(w.find("time record3"), storedOrDash("Lava Challenge Record: ", "lavachallengerecord"));
    setText(w.find("time record6"), storedOrDash("Checkpoints: ", "citymaali"));
}

// A row without an achi component is passed over, but a missing list throws, since then nothing
// could refresh.
void showoptions2::checkAchievements() {
    eng::GameObject* list = contentachi.get();
    if (!list) throw eng::MissingContent("no contentachi");
    // Every row of the list refreshes, however many there are.
    for (eng::Transform* row : list->transform().children())
        if (auto* entry = row->gameObject().tryComponent<achi>()) entry->check();
}

// Carries out one step. What `names` holds depends on the step: panels to move, objects whose
// first child is switched, a panel and its anchor, or a message to send. Steps that take no names
// ignore it.
void showoptions2::run(const RouterStep& step) {
    eng::World& w = world();
    switch (step.what) {
    case RouterDo::Click:
        // A scene without the sound object stays silent and the rest of the row still runs.
        if (eng::GameObject* sound = w.tryFind("sound1")) sound->component<sound1>().soitabuttonpush();
        return;
    case RouterDo::BackOn: setBackLook(yellow, arrowback); return;
    case RouterDo::BackOff: setBackLook(empty, empty); return;
    case RouterDo::ShownBike: prefs().setInt("mopo", bikeOnShow()); return;
    case RouterDo::Show: moveAll(w, step.names, shown); return;
    case RouterDo::ParkA: moveAll(w, step.names, parkA); return;
    case RouterDo::ParkB: moveAll(w, step.names, parkB); return;
    case RouterDo::ParkC: moveAll(w, step.names, parkC); return;
    case RouterDo::ParkD: moveAll(w, step.names, parkD); return;
    // Reads two names without checking the count, so a ToAnchor step has to list exactly the panel
    // and then its anchor.
    case RouterDo::ToAnchor: toAnchor(w, step.names.begin()[0], step.names.begin()[1]); return;
    case RouterDo::Mopoinfo: toAnchor(w, "mopoinfomenu", "mopoinfopaikka"); return;
    case RouterDo::ColourPanelOff: setChild0(w, {"Main Camera"}, false); return;
    case RouterDo::ColourPanelOnPlain: colourPanelIfPlain(true); return;
    case RouterDo::ColourPanelOffPlain: colourPanelIfPlain(false); return;
    case RouterDo::PivotNormal: w.find("camerapivot").transform().setPosition(pivotNormal); return;
    case RouterDo::PivotAside: w.find("camerapivot").transform().setPosition(pivotAside); return;
    case RouterDo::WorkingOn: w.find("renderplace").component<rendercamera>().working = 1; return;
    case RouterDo::WorkingOff: w.find("renderplace").component<rendercamera>().working = 0; return;
    case RouterDo::ChildOn: setChild0(w, step.names, true); return;
    case RouterDo::ChildOff: setChild0(w, step.names, false); return;
    case RouterDo::FirstPress: firstPress(); return;
    case RouterDo::Records: fillRecords(); return;
    case RouterDo::Achievements: checkAchievements(); return;
    // Here the single name is a message for "verkko", not an object to find.
    case RouterDo::Leaderboard: w.sendMessage(w.find("verkko"), step.names.begin()[0]); return;
    case RouterDo::Map: prefs().setInt("maa", step.value); return;
    case RouterDo::DailyEvent: prefs().setInt("dailyevent", 1); return;
    case RouterDo::NotInside: prefs().setInt("playerisin", 0); return;
    case RouterDo::TimeScaleOne: w.time().timeScale = 1.0f; return;
    case RouterDo::Loading: w.find("bikespawn").component<bikespawn>().makeloading(); return;
    case RouterDo::Ride:
        // The hand-over works on the garage's world, so it comes before the load. It concerns the
        // saved "mopo", which is why rows place ShownBike ahead of Ride. A row may still have
        // steps after this one.
        handOverRide(w);
        w.system<eng::SceneManager>().loadScene(ridingScene);
        return;
    case RouterDo::LoadHelmet: w.sendMessage(w.find("savehelmetbutton"), "loadhelmet"); return;
    case RouterDo::SellValue: w.find("sellmenu").component<sellmenu>().checkprize(); return;
    case RouterDo::ClearPrizes: w.find("savepartsbutton").component<saveparts>().clearprizes(); return;
    case RouterDo::LoadParts: w.sendMessage(w.find("savepartsbutton"), "loadpartss"); return;
    case RouterDo::RateSaved: {
        rendertiedot& card = previewCard(w);
        // Has to be set before the rating, which otherwise would not be told to take the saved
        // variants.
        card.loadfrompre = 1;
        card.calculatepowers3();
        return;
    }
    case RouterDo::RateAndSave: {
        rendertiedot& card = previewCard(w);
        // Rates first, so that tallennastatsit follows a fresh calculation.
        card.calculatepowers3();
        card.tallennastatsit();
        return;
    }
    case RouterDo::Pause: pauseRide(w); return;
    case RouterDo::Resume: resumeRide(w); return;
    case RouterDo::ClosePopup:
        // A popup's close button sits right under the popup; one without a parent just stays.
        if (eng::Transform* popup = transform().parent()) w.destroy(popup->gameObject());
        return;
    case RouterDo::UpgradeRows: {
        const int bike = bikeOnShow();
        // Groups switched off by an earlier run must be found again, hence anyObject. With bike 3
        // on show, group 3 goes on and the others off; a bike without a group leaves them all off.
        for (int b = 0; b < upgradeBikes; ++b)
            if (eng::GameObject* group = anyObject(w, upgradeGroupName(b))) group->setActive(b == bike);
        return;
    }
    case RouterDo::LevelsHome:
        if (!contentlevels) throw eng::MissingContent("no contentlevels");
        contentlevels->transform().setLocalPosition(shown);
        return;
    }
}

// The lock test looks at the bike on show, not at the saved one, because the row itself may be
// what saves it.
void showoptions2::showopti() {
    const auto row = routerOpenRow(shownumber);
    // A locked bike can be looked at but not ridden: the button only clicks.
    if (routerNeedsOpenBike(shownumber) && !isBikeOpen(bikeOnShow())) {
        // Returns after the first click, so a row with two Click steps, such as 1123, sounds once.
        for (const RouterStep& step : row)
            if (step.what == RouterDo::Click) return run(step);
        // Reached when the row has no Click step, as with 112: a locked bike then gives no sound
        // either.
        return;
    }
    for (const RouterStep& step : row) run(step);
}

// Closing has no lock test, so a panel can be closed whichever bike is on show. A number without a
// close row does nothing.
void showoptions2::hideoptions() {
    for (const RouterStep& step : routerCloseRow(shownumber)) run(step);
}

void registershowoptions2() {
    eng::Registry::instance()
        .component<showoptions2>("showoptions2")
        .field("shownumber", &showoptions2::shownumber)
        .field("contentachi", &showoptions2::contentachi)
        .field("contentlevels", &showoptions2::contentlevels)
        .field("yellow", &showoptions2::yellow)
        .field("arrowback", &showoptions2::arrowback)
        .field("empty", &showoptions2::empty)
        .field("playerhelper1a", &showoptions2::playerhelper1a)
        .operation("showopti", &showoptions2::showopti)
        .operation("hideoptions", &showoptions2::hideoptions);
}

}  // namespace kaasu
