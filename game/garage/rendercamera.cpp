/*
 * Runs the showroom: it holds the number of the bike on show, swaps the preview model when that
 * number changes, and turns touches and the mouse wheel into orbit and zoom. start() settles the
 * first-visit preferences and the bike number, then activate() builds the preview; step() changes
 * the number and calls activate() again. Old previews are found by the tag "rendermopo", the
 * current one by the name "mopo33". `working` gates the orbit: a drag turns the camera pivot only
 * while it is 1.
 */
#include "game/garage/rendercamera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/errors.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera_component.h"
#include "game/bike/sound1.h"
#include "game/common/engine_bits.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/saveparts.h"
#include "game/garage/sliderpaintchange.h"

namespace kaasu {

namespace {

using eng::Vec3;

// Bikes are numbered from 0, so there are 21 of them.
constexpr int lastBike = 20;
constexpr float orbitDegreesPerPixel = 0.02f;
constexpr float orbitThreshold = 30.0f;   // pixels of drag before the orbit acts
const Vec3 parkedFar(99990.0f, 150.0f, 0.0f);
const Vec3 parked(9990.0f, 150.0f, 0.0f);
// Where the garage menu puts the showroom camera's pivot while no side panel holds it aside.
const Vec3 pivotNormal(0.13f, -4.429f, 40.31f);

using TemplateField = eng::Ref<eng::GameObject> rendercamera::*;
// Index b holds the field mopo{b + 1}: bike 0 is mopo1 and bike 20 is mopo21. The size has to stay
// lastBike + 1, since templateOf() checks only against lastBike.
constexpr std::array<TemplateField, 21> templateFields{
    &rendercamera::mopo1,  &rendercamera::mopo2,  &rendercamera::mopo3,  &rendercamera::mopo4,  &rendercamera::mopo5,
    &rendercamera::mopo6,  &rendercamera::mopo7,  &rendercamera::mopo8,  &rendercamera::mopo9,  &rendercamera::mopo10,
    &rendercamera::mopo11, &rendercamera::mopo12, &rendercamera::mopo13, &rendercamera::mopo14, &rendercamera::mopo15,
    &rendercamera::mopo16, &rendercamera::mopo17, &rendercamera::mopo18, &rendercamera::mopo19, &rendercamera::mopo20,
    &rendercamera::mopo21};

void park(eng::World& w, const char* name, Vec3 at) { w.find(name).transform().setLocalPosition(at); }

// Garage panels are parked at x 9990 or 99990; one nearer the origin is on show.
bool onShow(const eng::World& w, const char* name) {
    // A panel that is not found counts as not on show.
    const eng::GameObject* o = w.tryFind(name);
    return o && std::abs(o->transform().localPosition().x) < 9000.0f;
}

}  // namespace

// Null means either a number outside 0 to 20 or an empty reference. activate() checks the range
// first, so there a null can only be a missing template.
eng::GameObject* rendercamera::templateOf(int bike) const {
    if (bike < 0 || bike > lastBike) return nullptr;
    return (this->*templateFields[static_cast<std::size_t>(bike)]).get();
}

void rendercamera::start() {
    auto& prefs = eng::Preferences::instance();
    if (!prefs.hasKey("newplayerchallenge")) {
        prefs.setInt("newplayerchallenge", 1);
        prefs.setInt("maxlevel", 100);
    }
    if (prefs.getInt("ismuted") == 1) eng::AudioListener::setVolume(0.0f);
    mopo = prefs.getInt("mopo");
    world().sendMessage(gameObject(), "findparts");
    // The first garage visit replaces the bike number read above with 12 and stores it as chosen
    // and unlocked. This has to come before activate(), which builds whatever `mopo` names.
    if (!prefs.hasKey("newplayergarages")) {
        prefs.setInt("newplayergarages", 1);
        prefs.setInt("mopo", 12);
        mopo = 12;
        prefs.setInt("Switch", 2);
        prefs.setInt("unlocked12", 1);
        prefs.setInt("shadow", 1);
    }
    activate();
    setText(world().find("nametext"), prefs.getString("myname"));
}

void rendercamera::activate() {
    eng::World& w = world();
    respawns.clear();
    w.findAllWithTag("rendermopo", respawns);
    // The old previews go before the new one is made, so this sweep cannot take the new model with
    // it.
    for (eng::GameObject* old : respawns) w.destroy(*old);
    // A number outside the range builds no preview, but the paint panel below is still told the
    // number.
    if (mopo >= 0 && mopo <= lastBike) {
        eng::GameObject* source = templateOf(mopo);
        // The message adds 1 because the template fields count from 1 and the bikes from 0.
        if (!source) throw eng::MissingContent("no showroom template mopo" + std::to_string(mopo + 1));
        const eng::Transform& canvas = w.find("Canvas").transform();
        eng::GameObject& preview = w.instantiate(*source, canvas.position(), canvas.rotation());
        // The canvas pose was only a starting one: this line and the next replace it with a place
        // 0.9 above this object and a fixed turn of -90 degrees.
        preview.transform().setPosition(transform().position() + Vec3(0.0f, 0.9f, 0.0f));
        preview.transform().setEulerAngles(Vec3(0.0f, -90.0f, 0.0f));
        // previewBike() and resettuness() look the model up by this name.
        preview.setName("mopo33");
        preview.component<rendertiedot>().checkstatus();
    }
    // The paint panel paints the preview with the bike's saved look.
    auto& paint = w.find("savepaintbutton").component<sliderpaintchange>();
    paint.moponumero = mopo;
    paint.loadmopedcolors();
}

// Goes forward for a positive `next` and back for anything else. Only the field changes here; the
// preference "mopo" is not written.
void rendercamera::step(int next) {
    eng::World& w = world();
    // Called while `mopo` still names the bike being left.
    w.find("savepartsbutton").component<saveparts>().clearprizes();
    w.find("sound1").component<sound1>().soitabuttonpush();
    // The numbers wrap round: forward from 20 gives 0, back from 0 gives 20. A number beyond
    // either end is brought back into range the same way.
    if (next > 0) mopo = mopo >= lastBike ? 0 : mopo + 1;
    else mopo = mopo <= 0 ? lastBike : mopo - 1;
    activate();
    park(w, "paintmenu", parkedFar);
    for (const char* panel : {"partsmenu", "partsmenu2", "sellmenu", "upgradeskehys"}) park(w, panel, parked);
    w.find("Main Camera").transform().child(0).gameObject().setActive(false);
    park(w, "statspohja", parked);
    park(w, "kustompohja", parked);
    restoreView();
}

// Opening the paint or upgrade panel turns the view aside (and the upgrades stop the orbit); a
// step that parks those panels must not leave the next bike off to one side with no panel to
// close. Panels the step leaves open keep what they set: the rider panel and the achievements
// the aside view, the achievements and the daily ranking the stopped orbit.
void rendercamera::restoreView() {
    const eng::World& w = world();
    const bool heldAside = onShow(w, "drivermenu") || onShow(w, "myachwindow");
    // Only the position goes back; the angles the player has dragged the pivot to stay.
    if (eng::GameObject* pivot = camerapivot.get(); pivot && !heldAside) pivot->transform().setPosition(pivotNormal);
    // The two tests differ on purpose of the panels: with only "drivermenu" on show the view stays
    // aside but the orbit runs, with only "dailyrankingmenu" the view goes back but `working` is
    // left as it is.
    if (!onShow(w, "myachwindow") && !onShow(w, "dailyrankingmenu")) working = 1;
}

void rendercamera::nextmopo() { step(1); }

void rendercamera::previousmopo() { step(-1); }

void rendercamera::resettuness() { world().find("mopo33").component<rendertiedot>().resettunes(); }

eng::Routine rendercamera::findparts() {
    // start() sends this message before its first-visit set-up; the wait puts the reading of the
    // coins after all of that.
    co_await eng::wait(1.0f);
    coins = eng::Preferences::instance().getInt("coins");
    if (eng::GameObject* text = coinobject.get()) setText(*text, eng::coinTextNoEightDigitBand(coins));
}

// Removes the preview without building another. `mopo` keeps its number, so a later activate()
// brings the same bike back.
void rendercamera::disable() {
    eng::World& w = world();
    respawns.clear();
    w.findAllWithTag("rendermopo", respawns);
    for (eng::GameObject* old : respawns) w.destroy(*old);
}

// With the keys gone, the next start() takes both of its first-time branches again.
void rendercamera::deletee() { eng::Preferences::instance().deleteAll(); }

void rendercamera::update() {
    const eng::Input& in = world().system<eng::InputSystem>().input();
    // Touches come before the wheel: with one or two fingers down, wheel steps are ignored.
    if (in.touchCount() == 1) orbit();
    else if (in.touchCount() == 2) pinch();
    // The mouse wheel is a pinch for a desktop: a step up spreads two fingers as Ctrl + wheel
    // does (each by MouseTouches::wheelStep), so it zooms in.
    else if (in.wheelSteps() != 0.0f) zoom(-in.wheelSteps() * 2.0f * eng::MouseTouches::wheelStep);
}

void rendercamera::orbit() {
    const eng::Input& in = world().system<eng::InputSystem>().input();
    const eng::Touch& t = in.touch(0);
    const Vec3 at(t.position.x, t.position.y, 0.0f);
    if (t.phase == eng::TouchPhase::Began) {
        // The start point is set only here, so both drag distances are measured from where the
        // finger went down, not from the last frame.
        fp = lp = at;
        return;
    }
    if (t.phase != eng::TouchPhase::Moved) return;
    lp = at;
    dragDistance = lp.x - fp.x;
    dragDistance2 = lp.y - fp.y;
    const bool dragged = std::abs(dragDistance) > orbitThreshold || std::abs(dragDistance2) > orbitThreshold;
    // Tests where the finger is now, not where it began. On a 1920 x 1080 screen it must have y
    // below 540 and x below 1280.
    const bool lowerLeft = t.position.y < static_cast<float>(in.screenHeight() / 2) &&
                           t.position.x < static_cast<float>(in.screenWidth()) / 1.5f;
    // The distances above are updated even when the orbit does not act.
    if (!dragged || !lowerLeft || working != 1) return;
    eng::Transform& pivot = camerapivot->transform();
    const Vec3 angles = pivot.localEulerAngles();
    if (std::abs(dragDistance) > std::abs(dragDistance2)) {
        // The whole distance from the start point is added at every move, so the turn gets faster
        // the further the finger is: 100 pixels away adds 2 degrees each time. Only the larger of
        // the two directions acts, and a tie goes to the pitch.
        pivot.setLocalEulerAngles(Vec3(angles.x, angles.y + dragDistance * orbitDegreesPerPixel, 0.0f));
        return;
    }
    pivot.setLocalEulerAngles(Vec3(angles.x + dragDistance2 * orbitDegreesPerPixel, angles.y, 0.0f));
    // Pitch limits, read back as 0 to 360: a view from too far below snaps to 19, and the band
    // just above 320 jumps past 330.
    Vec3 a = pivot.localEulerAngles();
    if (a.x > 20.0f && a.x < 300.0f) pivot.setLocalEulerAngles(Vec3(19.0f, a.y, 0.0f));
    // Read again because the snap above may have changed the pitch. 19 and 331 both lie outside
    // the two bands, so a corrected view is not caught a second time.
    a = pivot.localEulerAngles();
    if (a.x > 320.0f && a.x < 330.0f) pivot.setLocalEulerAngles(Vec3(331.0f, a.y, 0.0f));
}

void rendercamera::pinch() {
    const eng::Input& in = world().system<eng::InputSystem>().input();
    const eng::Touch& a = in.touch(0);
    const eng::Touch& b = in.touch(1);
    // Taking the last movement off each finger gives its earlier place, so no state is kept
    // between frames. Fingers 240 apart that are now 200 apart give zoom(40).
    const eng::Vec2 aBefore = a.position - a.deltaPosition;
    const eng::Vec2 bBefore = b.position - b.deltaPosition;
    zoom(glm::length(aBefore - bBefore) - glm::length(a.position - b.position));
}

// A positive `d` means the fingers came together and widens the view; a negative one narrows it.
// `camera` must be set, as it is used without a check.
void rendercamera::zoom(float d) {
    eng::Camera& cam = *camera;
    if (cam.orthographic) {
        // The floor keeps the orthographic size above zero however far the fingers spread.
        cam.orthographicSize = std::max(0.1f, cam.orthographicSize + d * orthoZoomSpeed);
        return;
    }
    cam.fieldOfView += d * perspectiveZoomSpeed;
    parkPaintAndColours();
    // Clamped after the step, so a field of view of 88 that would grow by 5 stops at 90. The paint
    // panel is parked even when the view is already at its limit.
    cam.fieldOfView = std::clamp(cam.fieldOfView, 40.0f, 90.0f);
}

// The same panel and camera child that step() puts away; the other panels stay where they are.
void rendercamera::parkPaintAndColours() {
    eng::World& w = world();
    park(w, "paintmenu", parkedFar);
    w.find("Main Camera").transform().child(0).gameObject().setActive(false);
}

void registerrendercamera() {
    // The builder is kept so that the loop at the end can add the templates. The field "mopo" is
    // the bike number, while "mopo1" to "mopo21" are the models.
    auto builder = eng::Registry::instance().component<rendercamera>("rendercamera");
    builder.field("mopo", &rendercamera::mopo)
        .field("fp", &rendercamera::fp)
        .field("lp", &rendercamera::lp)
        .field("dragDistance", &rendercamera::dragDistance)
        .field("dragDistance2", &rendercamera::dragDistance2)
        .field("coins", &rendercamera::coins)
        .field("coinobject", &rendercamera::coinobject)
        .field("perspectiveZoomSpeed", &rendercamera::perspectiveZoomSpeed)
        .field("orthoZoomSpeed", &rendercamera::orthoZoomSpeed)
        .field("camera", &rendercamera::camera)
        .field("working", &rendercamera::working)
        .field("camerapivot", &rendercamera::camerapivot)
        .operation("activate", &rendercamera::activate)
        .operation("nextmopo", &rendercamera::nextmopo)
        .operation("previousmopo", &rendercamera::previousmopo)
        .operation("resettuness", &rendercamera::resettuness)
        .routine("findparts", &rendercamera::findparts)
        .operation("disable", &rendercamera::disable);
    // deletee erases every saved preference: no button, message or invoke may reach it.
    for (std::size_t i = 0; i < templateFields.size(); ++i)
        builder.field("mopo" + std::to_string(i + 1), templateFields[i]);
}

}  // namespace kaasu
