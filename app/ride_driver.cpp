#include "app/ride_driver.h"

#include <algorithm>
#include <cmath>

#include "content/generators/bike_table.h"
#include "engine/audio/audio_listener.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/resources.h"
#include "engine/scene/run_report.h"
#include "engine/input/input.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/ride/bikespawn.h"
#include "game/garage/ride_handover.h"

namespace kaasu {

void writeRideHandOver(int bike, int map) {
    writeRideRatings(bike);   // a bike number outside the table throws before anything is written
    auto& prefs = eng::Preferences::instance();
    prefs.setInt("mopo", bike);
    prefs.setInt("maa", map);
    if (!prefs.hasKey("tilting")) prefs.setInt("tilting", 1);   // button steering: no device tilt headless
    // The garage applies the saved mute when it starts; a ride started here never passes it.
    if (prefs.getInt("ismuted") == 1) eng::AudioListener::setVolume(0.0f);
}

void RideDriver::spawnBike(int bikeNumber) {
    const BikeRow& row = bikeRow(bikeNumber);
    eng::GameObject& model = eng::Resources::instance().load(row.resource);
    const eng::GameObject& place = world_.find("spawnplace");
    eng::GameObject& bike = world_.instantiate(model, place.transform().position(), place.transform().rotation());
    bike.setName("mopo");
    // A scene without a ride set-up (the test map) gets one on its "bikespawn" object that only
    // shows popups, so that stunts show what they paid. Without a ride camera it builds and
    // spawns nothing.
    eng::GameObject* setup = world_.tryFind("bikespawn");
    eng::GameObject* cam = world_.tryFind("Main Camera");
    if (setup && !setup->tryComponent<bikespawn>() && !(cam && cam->tryComponent<BikeCamera>())) {
        // A first ride on a fresh install also asks it for the new player's help card.
        bikespawn& popups = setup->addComponent<bikespawn>();
        popups.coinprefab = &eng::Resources::instance().load("popuptext");
        popups.newplayerhelper = &eng::Resources::instance().load("newplayerhelper");
    }
}

void RideDriver::listenToPayments(BikeControl& b) {
    // A new bike (a restart replaces it) comes without a listener.
    if (!b.paymentListener) b.paymentListener = [this](int coins) { notePayment(coins); };
}

void RideDriver::listenToFalls(BikeControl& b) {
    eng::GameObject* rider = b.playerr.get();
    BikeAnimation* a = rider ? rider->tryComponent<BikeAnimation>() : nullptr;
    if (a && !a->fallListener)
        a->fallListener = [this] { crashes_.push_back(std::round(world_.time().unscaledTime * 1e6) / 1e6); };
}

void RideDriver::notePayment(int coins) {
    Payment p;
    p.step = world_.time().stepCount;
    p.coins = coins;
    // The payment's popup is the newest one under "Canvas", unless it is still the one the
    // previous payment raised.
    if (eng::GameObject* canvas = world_.tryFind("Canvas")) {
        eng::Transform& t = canvas->transform();
        for (int i = t.childCount() - 1; i >= 0; --i) {
            eng::GameObject& child = t.child(i).gameObject();
            if (child.name() != "popuptext(Clone)") continue;
            if (&child != lastPopup_.get()) {
                lastPopup_ = &child;
                if (auto* text = child.tryComponentInChildren<eng::UiText>(true)) p.text = text->text;
            }
            break;
        }
    }
    payments_.push_back(std::move(p));
}

BikeControl* RideDriver::bike() const {
    eng::GameObject* o = world_.tryFind("mopo");
    return o ? o->tryComponent<BikeControl>() : nullptr;
}

void RideDriver::control(const RideEvent& e) {
    const bool on = e.value > 0.5f;
    switch (e.control) {
        case RideControl::Throttle: held_.throttle = on; break;
        case RideControl::Brake: held_.brake = on; break;
        case RideControl::Steer: held_.steer = e.value; break;
        case RideControl::LeanBack: held_.leanBack = on; break;
        case RideControl::LeanForward: held_.leanForward = on; break;
        case RideControl::Nitro: held_.nitro = on; break;
        case RideControl::ShiftUp: if (BikeControl* b = bike()) b->ShiftUp(); break;
        case RideControl::ShiftDown: if (BikeControl* b = bike()) b->ShiftDown(); break;
        default: break;   // the scene's lines are the script player's
    }
}

void RideDriver::beginFrame(eng::World& w) {
    BikeControl* b = bike();
    if (b) {
        listenToPayments(*b);
        listenToFalls(*b);
    }
    if (b && !spawnSeen_) {
        spawnSeen_ = true;
        spawnPosition_ = b->transform().position();
        spawnEuler_ = b->transform().eulerAngles();
    }
    if (!b) {
        // Without a bike (the road demonstration's car) the script's controls hold the input axes.
        eng::Input& in = eng::Input::instance();
        in.setAxis("Horizontal", held_.steer);
        in.setAxis("Vertical", (held_.throttle ? 1.0f : 0.0f) - (held_.brake ? 1.0f : 0.0f));
        return;
    }
    Held h = held_;
    // The binding table presses the scene's on-screen buttons from the keyboard and pads; a scene
    // without them (the test map) is ridden from the same named buttons here.
    if (keyboard_ && !w.tryFind("throttle")) {
        const eng::Input& in = eng::Input::instance();
        h.throttle = h.throttle || in.buttonHeld("throttle");
        h.brake = h.brake || in.buttonHeld("Brake");
        const float keys = (in.buttonHeld("leanright") ? 1.0f : 0.0f) - (in.buttonHeld("leanleft") ? 1.0f : 0.0f);
        if (keys != 0.0f) h.steer = keys;
        h.leanBack = h.leanBack || in.buttonHeld("leanback");
        h.leanForward = h.leanForward || in.buttonHeld("leanforward");
        h.nitro = h.nitro || in.buttonHeld("nitrobutton");
        if (in.buttonPressedThisFrame("gearup")) b->ShiftUp();
        if (in.buttonPressedThisFrame("geardown")) b->ShiftDown();
    }
    // Controls are written when they change (and again for a bike replaced by a restart), so the
    // on-screen buttons, which write the same fields, keep what they set in between. Nitro the
    // controller also lets go of itself when the tank runs dry.
    const bool newBike = b != lastBike_.get();
    lastBike_ = b;
    // A new bike gets only what the script holds: the rest it already has at rest, or as the
    // camera handed them on from buttons held since before it came.
    if ((newBike && h.throttle) || h.throttle != written_.throttle) b->accelFwd = h.throttle ? 1.0f : 0.0f;
    if ((newBike && h.brake) || h.brake != written_.brake) b->accelBack = h.brake ? -1.0f : 0.0f;
    if ((newBike && h.steer != 0.0f) || h.steer != written_.steer) b->steerAmount = h.steer;
    if ((newBike && h.leanBack) || h.leanBack != written_.leanBack) b->shift = b->nojaataakse = h.leanBack;
    if ((newBike && h.leanForward) || h.leanForward != written_.leanForward) b->shift2 = h.leanForward;
    if ((newBike && h.nitro) || h.nitro != written_.nitro) b->nos = h.nitro ? 1.0f : 0.0f;
    written_ = h;
}

void RideDriver::animate(eng::World& w) {
    eng::GameObject* bikeObject = w.tryFind("mopo");
    eng::GameObject* cam = w.tryFind("Main Camera");
    if (!bikeObject || !cam || !bikeObject->tryComponent<BikeControl>()) return;
    if (auto* bc = cam->tryComponent<BikeCamera>(); bc && bc->ready == 1) return;
    const eng::Transform& t = bikeObject->transform();
    eng::Vec3 flatForward = t.forward();
    flatForward.y = 0.0f;
    if (glm::length(flatForward) < 1e-3f) flatForward = eng::Vec3(0, 0, 1);
    flatForward = glm::normalize(flatForward);
    const eng::Vec3 wanted = t.position() - flatForward * 6.0f + eng::Vec3(0.0f, 2.6f, 0.0f);
    eng::Transform& ct = cam->transform();
    ct.setPosition(ct.position() + (wanted - ct.position()) * 0.15f);
    ct.lookAt(t.position() + eng::Vec3(0.0f, 1.0f, 0.0f));
}

void RideDriver::fixedStep(eng::World&) {
    BikeControl* b = bike();
    if (!b) return;
    listenToPayments(*b);
    listenToFalls(*b);
    topSpeed_ = std::max(topSpeed_, b->speed);
    distance_ += b->speed * 0.005f;
    maxGear_ = std::max(maxGear_, b->currentGear);
    maxWheelie_ = std::max(maxWheelie_, b->Wheelie);
}

void addRideReport() {
    eng::RunReport::addWriter("ride", [](eng::World& w, nlohmann::json& r) {
        RideDriver* d = w.trySystem<RideDriver>();
        eng::GameObject* o = w.tryFind("mopo");
        BikeControl* b = o ? o->tryComponent<BikeControl>() : nullptr;
        if (!d || !b) return;
        r["top_speed"] = d->topSpeed();
        r["distance_m"] = d->distance();
        r["gear"] = b->currentGear;
        r["max_gear"] = d->maxGear();
        r["max_wheelie"] = d->maxWheelie();
        r["odometer"] = b->odometer;
        r["coins"] = eng::Preferences::instance().getInt("coins");
        r["crashed"] = b->crash;
        const eng::Vec3 up = o->transform().up();
        r["upright"] = up.y > 0.5f;
        const eng::Vec3 p = o->transform().position();
        r["position"] = {p.x, p.y, p.z};
        r["map"] = eng::Preferences::instance().getInt("maa");
        r["spawn"] = {{"position", {d->spawnPosition().x, d->spawnPosition().y, d->spawnPosition().z}},
                      {"rotation", {d->spawnEuler().x, d->spawnEuler().y, d->spawnEuler().z}}};
        if (eng::GameObject* setup = w.tryFind("bikespawn"))
            if (auto* spawner = setup->tryComponent<bikespawn>()) r["scenery"] = spawner->builtScenery();
        nlohmann::json payments = nlohmann::json::array();
        for (const RideDriver::Payment& p : d->payments())
            payments.push_back({{"step", p.step}, {"coins", p.coins}, {"text", p.text}});
        r["payments"] = std::move(payments);
        auto& prefs = eng::Preferences::instance();
        nlohmann::json records = nlohmann::json::object();
        for (const char* key : {"myrecord", "myrecord2", "dailyrecord", "totalwheelies"}) records[key] = prefs.getFloat(key);
        for (const char* key : {"fastest", "driftmeter", "donutsrecord", "fliprecord"}) records[key] = prefs.getInt(key);
        r["records"] = std::move(records);
    });
}

}  // namespace kaasu
