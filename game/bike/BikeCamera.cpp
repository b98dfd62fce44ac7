/*
 * Follows the ride's bike with the camera and keeps its gauges up to date. Control comes in once
 * per frame through lateUpdate, which refreshes the dashboard and then hands over to chaseView for
 * view 0 or pointViews for views 1 to 4. Both work on what bindToBike stored: the bike, its
 * controller, its rider anchor and its view points. That binding is made by the findparts2 routine
 * or by newtarget, and until then lateUpdate just passes held button states to a spawned bike. The
 * view number is shared by the switching operation, the frame code and the saved preference, and
 * the rider is hidden in view 2.
 */
#include "game/bike/BikeCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/angles.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeControl.h"
#include "game/common/engine_bits.h"

namespace kaasu {

using eng::Vec3;

namespace {

constexpr float switchFieldOfView = 65.0f;   // every view change undoes the high chase zoom
// Added to the bike's own angles when looking back. The 180 in the middle reverses the heading, so
// a bike at yaw 90 gives a camera at yaw 270.
constexpr Vec3 lookBackTurn{14.0f, 180.0f, 0.0f};

// Depth-first search below `root` (inactive objects included: the rider may be switched off).
eng::GameObject* findBelow(eng::Transform& root, std::string_view name) {
    // The root's own name is not tested, just what hangs below it. A child's whole subtree is
    // searched before its next sibling, so with duplicate names the first one in that order wins.
    for (eng::Transform* c : root.children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (eng::GameObject* g = findBelow(*c, name)) return g;
    }
    return nullptr;
}

// Works on the renderers' enabled flag and leaves the objects' active state alone, so a hidden
// rider still exists for lookups and messages.
void setRenderers(eng::GameObject& root, bool on) {
    std::vector<eng::MeshRenderer*> renderers;
    root.componentsInChildren(renderers, true);
    for (eng::MeshRenderer* r : renderers) r->enabled = on;
}

}  // namespace

// ---- dashboard rules ---------------------------------------------------------------------

float BikeCamera::tachometerAngle(int bike, float rpm) {
    // Each dial is a straight line, rpm / divisor + offset. Bike 0 at 4000 rpm gives 4000 / 25 -
    // 95 = 65 degrees, while a bike on the default scale gives 4000 / 20 - 175 = 25.
    float offset = -175.0f;
    float divisor = 20.0f;
    switch (bike) {
        case 0: offset = -95.0f; divisor = 25.0f; break;
        case 9: offset = -135.0f; divisor = 30.0f; break;
        case 14: offset = -175.0f; divisor = 25.0f; break;
        case 16: offset = -155.0f; divisor = 30.0f; break;
        case 17: offset = -175.0f; divisor = 30.0f; break;
        default: break;
    }
    // The upper stop holds the needle at the end of the dial: bike 0 at 5000 rpm comes to 105 and
    // is shown at 90. The lower stop matters just for negative rpm, since the smallest offset is
    // -175.
    return std::clamp(rpm / divisor + offset, -180.0f, 90.0f);
}

std::string BikeCamera::speedLabel(float speed, int miles) {
    // The fraction is dropped before the conversion to miles, so 99.9 becomes 99 and then 61.875
    // goes to the formatter. The cockpit label converts the unrounded speed instead.
    const auto whole = static_cast<long long>(std::trunc(speed));
    if (miles == 1) return eng::formatHash(static_cast<double>(whole) / 1.6);
    return eng::plainDecimal(whole);
}

std::string BikeCamera::cockpitSpeedLabel(float speed, int miles) {
    if (miles == 1) return eng::formatHash(static_cast<double>(speed) / 1.6);
    if (speed <= 0.0f) return "0";
    return eng::formatHash(speed);
}

std::string BikeCamera::gearLabel(bool automatic, float speed, int currentGear, bool neutral) {
    if (automatic) {
        if (speed <= 1.0f) return "N";
        return currentGear < 1 ? "R" : std::to_string(currentGear);
    }
    if (neutral) return "N";
    return currentGear == 0 ? "R" : std::to_string(currentGear);
}

// Decides whether bindGauges looks for the needle object at all. A new bike model with its own
// needle must be added here or its needle stays still.
bool BikeCamera::hasNeedle3d(int bike) {
    static constexpr int bikes[] = {0, 7, 9, 12, 14, 15, 16, 17, 18};
    return std::find(std::begin(bikes), std::end(bikes), bike) != std::end(bikes);
}

bool BikeCamera::hasGearText3d(int bike) {
    static constexpr int bikes[] = {9, 14, 16, 17};
    return std::find(std::begin(bikes), std::end(bikes), bike) != std::end(bikes);
}

int BikeCamera::storedView() {
    // A corrupt or hand-edited save can hold any number here; an out-of-range view would index
    // past the bike's view points, so the stored value is read clamped to the five views.
    return std::clamp(eng::Preferences::instance().getInt("Switch"), 0, 4);
}

// ---- binding -----------------------------------------------------------------------------

void BikeCamera::start() { world().sendMessage(gameObject(), "findparts"); }

// Restores the view but does not bind the camera: target is left as it was. The rider can still be
// hidden, because findOnBike falls back to looking the bike up by name.
eng::Routine BikeCamera::findparts() {
    co_await eng::wait(2.0f);
    digispeed = world().tryFind("gaugetext");
    ready = 1;
    co_await eng::wait(0.1f);
    clearDigispeed();
    Switch = storedView();
    // View 2 sits at the rider's place, so the body and helmet would be in the picture there.
    setRiderVisible(Switch != 2);
}

eng::Routine BikeCamera::findparts2() {
    co_await eng::wait(2.0f);
    digispeed = world().tryFind("gaugetext");
    ready = 1;
    Switch = storedView();
    setRiderVisible(Switch != 2);
    // Must come before the viewPoint call below, which reads the list of view points this fills
    // in.
    bindToBike();
    clearDigispeed();
    // Puts the camera at the bike straight away, so that the view does not begin from wherever the
    // last bike left it.
    if (eng::GameObject* point = viewPoint(1)) transform().setPosition(point->transform().position());
    mopo = eng::Preferences::instance().getInt("mopo");
    bindGauges();
}

// The same binding as findparts2 without its wait. The view number, the ready flag and the digital
// speed text are left untouched.
void BikeCamera::newtarget() {
    bindToBike();
    mopo = eng::Preferences::instance().getInt("mopo");
    bindGauges();
}

// The bike number in mopo selects the gauges, so callers load it first. Each flag is set together
// with its reference, and the frame code checks both.
void BikeCamera::bindGauges() {
    // A flag stays 1 once set: the bike number does not change within a scene.
    if (hasNeedle3d(mopo))
        if (eng::GameObject* n = world().tryFind("neula3d")) {
            needle3d = n;
            toimii = 1;
        }
    if (hasGearText3d(mopo))
        if (eng::GameObject* g = world().tryFind("gaugetext2")) {
            gaugetext2 = g;
            toimii2 = 1;
        }
}

void BikeCamera::bindToBike() {
    eng::GameObject* bike = world().tryFind("mopo");
    // Assigned before the test, so a failed lookup also clears the old target and lateUpdate goes
    // back to waiting.
    target = bike;
    if (!bike) return;   // no bike spawned (a number without a model): the camera stays unbound
    bikeScript = bike->tryComponent<BikeControl>();
    myRigidbody = bike->tryComponent<eng::RigidBody>();
    if (BikeControl* b = bikeScript.get()) {
        cameraSwitchView = b->bikeSetting.cameraSwitchView;
        BikerMan = b->bikeSetting.bikerMan;
    }
}

// ---- operations --------------------------------------------------------------------------

void BikeCamera::CameraSwitch() {
    // Steps 0, 1, 2, 3, 4 and back to 0. The max brings any negative number to view 0 first, so -3
    // leads to 0 and not to -2.
    Switch = Switch >= 4 ? 0 : std::max(Switch, -1) + 1;
    if (auto* cam = gameObject().tryComponent<eng::Camera>()) cam->fieldOfView = switchFieldOfView;
    setRiderVisible(Switch != 2);
    eng::Preferences::instance().setInt("Switch", Switch);
    // The digital speed is written in view 2 alone, so without this the last number would stay on
    // the bike after leaving the cockpit.
    clearDigispeed();
}

void BikeCamera::CameraSwitch2() { mirror = mirror == 0 ? 1 : 0; }

// The level gate lives here, while paukkuu applies its own limits on speed, engine revs and repeat
// time.
void BikeCamera::checkpauke() {
    if (camshaftmaara != 5) return;
    if (BikeControl* b = bikeScript.get()) b->paukkuu();
}

float BikeCamera::AdjustLineOfSight(Vec3 from, Vec3 dir) const {
    // The first frame has no chase direction yet; a ray needs one.
    if (glm::length(dir) < 1e-6f) return distance;
    // Cast from the pivot above the bike outwards, so the first hit is the obstacle nearest the
    // bike. The direction is normalised so that the length of the vector does not affect the
    // reach.
    const auto hit = world().system<eng::PhysicsSystem>().raycast(from, glm::normalize(dir), distance, lineOfSightMask);
    return hit ? hit->distance : distance;
}

// ---- every frame -------------------------------------------------------------------------

void BikeCamera::lateUpdate() {
    eng::GameObject* bike = target.get();
    if (!bike) {   // between a restart and the next binding nothing moves
        handOverHeld();
        return;
    }
    // Fetched again in each bound frame, so a bike that has lost a component gives null here and
    // the code below skips that part.
    bikeScript = bike->tryComponent<BikeControl>();
    myRigidbody = bike->tryComponent<eng::RigidBody>();
    const float dt = world().time().deltaTime;
    // Ends on exactly 0, which RestBike relies on: it refuses while the value differs from 0. With
    // time stopped the cooldown stands still too.
    restTime = eng::moveTowards(restTime, 0.0f, dt);
    // Placed before the crash branch so that the gauges go on working while the camera watches a
    // fallen rider.
    dashboard();
    BikeControl* b = bikeScript.get();
    if (!b) return;
    // After a crash the camera keeps its position and just turns towards the rider, who is made
    // visible again in case the cockpit view had hidden him.
    if (b->crash) {
        if (eng::GameObject* rider = BikerMan.get()) transform().lookAt(rider->transform().position());
        setRiderVisible(true);
        return;
    }
    if (Switch == 0) chaseView(dt);
    else pointViews(dt);
}

void BikeCamera::dashboard() {
    BikeControl* b = bikeScript.get();
    if (!b) return;
    gearst = b->currentGear;
    if (eng::UiText* t = BikeUI.speedText.get()) t->text = speedLabel(b->speed, ismails);
    if (eng::UiText* t = BikeUI.GearText.get())
        t->text = gearLabel(b->bikeSetting.automaticGear, b->speed, gearst, b->NeutralGear);
    thisAngle = tachometerAngle(mopo, b->motorRPM);
    if (eng::UiImage* needle = BikeUI.tachometerNeedle.get())
        needle->transform().setEulerAngles(Vec3(0.0f, 0.0f, -thisAngle));
    if (toimii == 1)
        if (eng::GameObject* n = needle3d.get()) {
            // The x and y angles are read back and kept because the needle is mounted at a tilt on
            // the model; just the turn about z follows the engine. A tachometer angle of 65 is
            // written as z = -65.
            const Vec3 e = n->transform().localEulerAngles();
            n->transform().setLocalEulerAngles(Vec3(e.x, e.y, -thisAngle));
        }
}

void BikeCamera::chaseView(float dt) {
    eng::Transform& bike = target->transform();
    eng::Transform& cam = transform();
    // yVelocity carries the turning speed from one frame to the next. Resetting it or sharing it
    // with another smoothing would make the heading jerk.
    const float yaw = eng::smoothDampAngle(cam.eulerAngles().y, bike.eulerAngles().y, yVelocity, smooth, dt);
    const Vec3 pivot = bike.position() + Vec3(0.0f, height, 0.0f);
    // Measured along the direction stored in the previous frame, because this frame's direction is
    // known after the camera has been turned.
    const float reach = AdjustLineOfSight(pivot, direction);
    if (mirror == 0) {
        cam.setEulerAngles(Vec3(Angle, yaw, 0.0f));
        direction = -cam.forward();
        cam.setPosition(pivot + reach * direction);
    } else {
        // Both branches place the camera at the pivot minus reach times its forward vector, so the
        // bike stays ahead of it. The signs differ because direction holds the backward vector
        // above and the forward vector here.
        cam.setEulerAngles(bike.localEulerAngles() + lookBackTurn);
        direction = cam.forward();
        cam.setPosition(pivot - reach * direction);
    }
}

void BikeCamera::pointViews(float dt) {
    eng::Transform& bike = target->transform();
    eng::Transform& cam = transform();
    // Views 1 and 2 sit on view points 0 and 1. Views 3 and 4 have no point of their own and are
    // placed in the switch below.
    if (Switch == 1 || Switch == 2)
        if (eng::GameObject* p = viewPoint(Switch - 1)) cam.setPosition(p->transform().position());
    // This rotation lasts in view 2. View 1 replaces it with a lookAt below, and so do views 3 and
    // 4 when a rider is bound.
    if (mirror == 1 || Switch > 2) {
        cam.setEulerAngles(bike.localEulerAngles() + lookBackTurn);
    } else if (eng::GameObject* p = viewPoint(Switch - 1)) {
        // Covers a share of the remaining turn per frame: 10 percent at a frame time of 0.02 s.
        cam.setRotation(eng::slerp(cam.rotation(), p->transform().rotation(), 5.0f * dt));
    }
    eng::GameObject* rider = BikerMan.get();
    switch (Switch) {
        case 4: {
            if (eng::GameObject* p = viewPoint(0)) cam.setPosition(p->transform().position() + Vec3(-10.0f, 15.0f, -10.0f));
            if (rider) cam.lookAt(rider->transform().position());
            // Widens the picture with speed: 100 gives 80 degrees, and from 200 on it stays at 90.
            // CameraSwitch sets the normal angle again when the view is left.
            const float speed = bikeScript ? bikeScript->speed : 0.0f;
            if (auto* c = gameObject().tryComponent<eng::Camera>())
                c->fieldOfView = std::clamp(speed / 10.0f + 70.0f, 70.0f, 90.0f);
            break;
        }
        case 3: {
            if (rider) cam.lookAt(rider->transform().position());
            // x and z are kept, so the camera stands where it was when the view was chosen and
            // just its height goes with the bike.
            const Vec3 p = cam.position();
            cam.setPosition(Vec3(p.x, bike.position().y + 2.0f, p.z));
            break;
        }
        case 1: {
            // Moves the view point and not the camera. The camera takes the new place at the top
            // of this method in the next frame.
            if (eng::GameObject* p = viewPoint(0)) {
                const Vec3 at = p->transform().position();
                p->transform().setPosition(Vec3(at.x, bike.position().y + 2.0f, at.z));
            }
            cam.lookAt(bike.position() + Vec3(0.0f, 1.0f, 0.0f));
            break;
        }
        case 2: {
            BikeControl* b = bikeScript.get();
            // Tilts the cockpit view point with the wheelie, which the slerp above then follows: a
            // Wheelie of 60 gives 60 / 3 + 5 = 25 degrees.
            if (eng::GameObject* p = viewPoint(1); p && b)
                p->transform().setLocalEulerAngles(Vec3(b->Wheelie / 3.0f + 5.0f, 0.0f, 0.0f));
            if (ready == 1 && b) {
                // Only some bike models carry the digital speed "gaugetext"; the others ride
                // the cockpit view without it.
                if (eng::GameObject* d = digispeed.get()) setText(*d, cockpitSpeedLabel(b->speed, ismails));
                if (toimii2 == 1)
                    if (eng::GameObject* g = gaugetext2.get()) setText(*g, std::to_string(b->currentGear));
            }
            break;
        }
        default:
            break;
    }
}

// ---- helpers -----------------------------------------------------------------------------

eng::GameObject* BikeCamera::viewPoint(int index) const {
    // Bike models may have fewer view points than the views ask for. A null here, or from an empty
    // reference in the list, means the caller leaves the camera as it is.
    if (index < 0 || index >= static_cast<int>(cameraSwitchView.size())) return nullptr;
    return cameraSwitchView[static_cast<std::size_t>(index)].get();
}

eng::GameObject* BikeCamera::findOnBike(std::string_view name) const {
    // The rider's parts are looked up on the bike first: walkers in town carry a "Skin_Mesh" of
    // their own, and the oldest object of a name may be one of theirs.
    eng::GameObject* bike = target.get();
    if (!bike) bike = world().tryFind("mopo");
    if (bike)
        if (eng::GameObject* g = findBelow(bike->transform(), name)) return g;
    return world().tryFind(name);
}

void BikeCamera::setRiderVisible(bool on) {
    // The procedural rider has no single skinned body: its body is drawn by the meshes on the
    // bones of the armature that holds "Skin_Mesh", so those are switched together.
    if (eng::GameObject* skin = findOnBike("Skin_Mesh")) {
        eng::Transform* armature = skin->transform().parent();
        setRenderers(armature ? armature->gameObject() : *skin, on);
    }
    if (eng::GameObject* helmet = findOnBike("helmet")) setRenderers(*helmet, on);
}

void BikeCamera::clearDigispeed() {
    // "gaugetext" exists only on some bike models.
    if (eng::GameObject* d = digispeed.get()) setText(*d, "");
}

// Messages find their handler by the text given here, such as the "findparts" that start sends to
// itself, so a changed name must be changed at its senders as well.
void registerBikeCamera() {
    auto& r = eng::Registry::instance();
    r.record<BikeUIClass>()
        .field("tachometerNeedle", &BikeUIClass::tachometerNeedle)
        .field("barShiftGUI", &BikeUIClass::barShiftGUI)
        .field("speedText", &BikeUIClass::speedText)
        .field("GearText", &BikeUIClass::GearText);
    r.component<BikeCamera>("BikeCamera")
        .field("target", &BikeCamera::target)
        .field("BikerMan", &BikeCamera::BikerMan)
        .field("smooth", &BikeCamera::smooth)
        .field("distance", &BikeCamera::distance)
        .field("height", &BikeCamera::height)
        .field("Angle", &BikeCamera::Angle)
        .field("cameraSwitchView", &BikeCamera::cameraSwitchView)
        .field("BikeUI", &BikeCamera::BikeUI)
        .field("lineOfSightMask", &BikeCamera::lineOfSightMask)
        .field("yVelocity", &BikeCamera::yVelocity)
        .field("Switch", &BikeCamera::Switch)
        .field("gearst", &BikeCamera::gearst)
        .field("thisAngle", &BikeCamera::thisAngle)
        .field("restTime", &BikeCamera::restTime)
        .field("direction", &BikeCamera::direction)
        .field("myRigidbody", &BikeCamera::myRigidbody)
        .field("camshaftmaara", &BikeCamera::camshaftmaara)
        .field("bikeScript", &BikeCamera::bikeScript)
        .field("mopo", &BikeCamera::mopo)
        .field("digispeed", &BikeCamera::digispeed)
        .field("ready", &BikeCamera::ready)
        .field("mirror", &BikeCamera::mirror)
        .field("ismails", &BikeCamera::ismails)
        .field("needle3d", &BikeCamera::needle3d)
        .field("gaugetext2", &BikeCamera::gaugetext2)
        .field("toimii", &BikeCamera::toimii)
        .field("toimii2", &BikeCamera::toimii2)
        .routine("findparts", &BikeCamera::findparts)
        .routine("findparts2", &BikeCamera::findparts2)
        .operation("newtarget", &BikeCamera::newtarget)
        .operation("CameraSwitch", &BikeCamera::CameraSwitch)
        .operation("CameraSwitch2", &BikeCamera::CameraSwitch2)
        .operation("checkpauke", &BikeCamera::checkpauke)
        .operation("BikeAccelForward", &BikeCamera::BikeAccelForward)
        .operation("BikeAccelBack", &BikeCamera::BikeAccelBack)
        .operation("BikeSteer", &BikeCamera::BikeSteer)
        .operation("BikeHandBrake", &BikeCamera::BikeHandBrake)
        .operation("BikeShift", &BikeCamera::BikeShift)
        .operation("BikeShift2", &BikeCamera::BikeShift2)
        .operation("nitro", &BikeCamera::nitro)
        .operation("gearupp", &BikeCamera::gearupp)
        .operation("geardownn", &BikeCamera::geardownn)
        .operation("BikeStunt", &BikeCamera::BikeStunt)
        .operation("BikeStuntnew", &BikeCamera::BikeStuntnew)
        .operation("BikeStunt2", &BikeCamera::BikeStunt2)
        .operation("RestBike", &BikeCamera::RestBike)
        .operation("openinfoo", &BikeCamera::openinfoo);
}

}  // namespace kaasu
