/*
 * Runs one bike: its wheels, engine, gearbox, steering, wheelies, drifts, and the coins and
 * records earned with them. awake builds the wheel colliders, start loads the saved values and
 * finds the scene objects, and a routine one second later finds the rider's parts and sets ready.
 * After that fixedUpdate carries out a numbered list of physics steps whose order matters, while
 * update handles lean, wheelie angle and body pose per frame. The two sides meet in shared fields:
 * the wheelie angle, the speed, the drift flag suttaa, the slip and the lean-back flags. Stunts
 * add up distance while they last and are paid through pay when they end.
 */
#include "game/bike/BikeControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/angles.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/light_component.h"
#include "engine/prefs/preferences.h"
#include "game/common/coin_balance.h"
#include "game/common/engine_bits.h"
#include "game/bike/gyro.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

using eng::Vec3;

namespace {
eng::Preferences& prefs() { return eng::Preferences::instance(); }
// Builds the per-bike preference names with the number in front: bike 3 and "parts10" give
// "3parts10". Other names in this code put the number last, as in "odometer3".
std::string key(int bike, const char* word) { return std::to_string(bike) + word; }

// The step length assumed by the wheel spin and the sound fade. It is not read from the world, so
// it has to be changed together with the physics rate.
constexpr float stepSeconds = 0.02f;
constexpr int bikeTurbine = 18;   // drive assist in every gear, engine pitch left alone
constexpr int bikeQuad = 20;      // wheel effects at the quad's own anchors
constexpr int bikeCross = 10;     // second exhaust flame

// Surface tags are the tags of the ground collider's object; comparisons are exact.
bool groundIsTagged(const eng::WheelHit& hit, std::string_view tag) {
    // A hit without a collider counts as untagged, so no surface rule applies to it.
    return hit.collider && hit.collider->gameObject().compareTag(tag);
}
}  // namespace

// ---- creation ----------------------------------------------------------------------------

WheelComponent BikeControl::SetWheelComponent(eng::GameObject& wheel, eng::GameObject& axle, bool drive,
                                              float maxSteer, float /*pos_y*/) {
    // The collider gets a holder of its own under the bike root, at the wheel's position but with
    // the bike's rotation. If it hung on the visible wheel it would turn with the spin that
    // wheelStep writes there.
    WheelComponent result;
    eng::GameObject& holder = world().createObject(wheel.name() + "WheelCollider", &transform());
    holder.transform().setPosition(wheel.transform().position());
    holder.transform().setEulerAngles(transform().eulerAngles());
    result.collider = &holder.addComponent<eng::WheelCollider>();
    result.drive = drive;
    result.wheel = &wheel;
    result.axle = &axle;
    result.maxSteer = maxSteer;
    // Read back from the placed holder; the last parameter is ignored.
    result.pos_y = holder.transform().localPosition().y;
    // The axle's rest position. wheelStep limits the visible suspension around it and returns x
    // and z to it.
    result.startPos = axle.transform().localPosition();
    return result;
}

void BikeControl::awake() {
    if (bikeSetting.automaticGear) NeutralGear = false;
    myRigidbody = gameObject().tryComponent<eng::RigidBody>();
    // The handlebar's rest rotation, kept because update multiplies the steering angle onto it.
    // Using the current rotation instead would add the angle up frame after frame.
    if (auto* steerObject = bikeSetting.bikeSteer.get()) SteerRotation = steerObject->transform().localRotation();

    ConnectWheel& cw = bikeWheels.wheels;
    if (!cw.wheelFront || !cw.wheelBack || !cw.AxleFront || !cw.AxleBack)
        throw eng::MissingContent("bike model without its wheels and axles");
    // Slot 0 is the front wheel, which steers without drive, and slot 1 the rear wheel, which
    // drives without steering. wheelStep, wheelGrounded and the effect slots count on this order.
    wheels[0] = SetWheelComponent(*cw.wheelFront, *cw.AxleFront, false, bikeSetting.maxSteerAngle, 0.0f);
    wheels[1] = SetWheelComponent(*cw.wheelBack, *cw.AxleBack, true, 0.0f, 0.0f);
    for (auto& w : wheels) {
        eng::Transform& t = w.collider->transform();
        const Vec3 p = t.localPosition();
        // Puts both colliders in the bike's middle plane, whatever sideways offset the wheel
        // models have, so that neither wheel pushes the bike to one side.
        t.setLocalPosition(Vec3(0.0f, p.y, p.z));
    }

    // The saved choice overrides the model's setting: a manual box begins in first gear, and
    // ismanual selects the manual rules in the wheelie and drive assist code.
    if (prefs().getInt("gears") == 1) {
        bikeSetting.automaticGear = false;
        currentGear = 1;
        ismanual = 1;
    }
    // omastiffness is the base grip. The working value is copied from it here and goes back to it
    // when the high-speed bonus ends.
    bikeSetting.stiffness = omastiffness;

    const int bike = prefs().getInt("mopo");
    for (auto& w : wheels) {
        eng::WheelCollider& c = *w.collider;
        // This test and the >= 12 below select the same bikes, number 12 and up, which get a long
        // suspension with its own rest position.
        if (bike > 11) c.setSuspensionDistance(1.0f);
        c.setSpring(bikeSetting.springs);
        c.setDamper(bikeSetting.dampers);
        if (bike >= 12) c.setTargetPosition(0.9f);
        c.setRadius(bikeWheels.setting.Radius);
        c.setMass(bikeWheels.setting.Weight);
        // The curve is read, changed and written back, so the values not named here keep what the
        // collider had.
        eng::FrictionCurve forward = c.forwardFriction();
        forward.asymptoteValue = 0.5f;
        forward.extremumSlip = 0.4f;
        forward.asymptoteSlip = 0.8f;
        forward.stiffness = bikeSetting.stiffness;
        c.setForwardFriction(forward);
        eng::FrictionCurve sideways = c.sidewaysFriction();
        sideways.asymptoteValue = 0.75f;
        sideways.extremumSlip = 0.2f;
        sideways.asymptoteSlip = 0.5f;
        sideways.stiffness = bikeSetting.stiffness;
        c.setSidewaysFriction(sideways);
    }
    mopo = bike;
}

// ---- start -------------------------------------------------------------------------------------

void BikeControl::start() {
    // Most scene objects are fetched with find, which returns a reference and so leaves no null to
    // test. The scene has to contain them before a bike starts.
    eng::World& w = world();
    w.find("gamemenu").transform().child(0).gameObject().setActive(true);
    tilting = prefs().getInt("tilting");
    mopo = prefs().getInt("mopo");
    maa = prefs().getInt("maa");
    cointext = &w.find("coins");
    nitrobutton = &w.find("nitrobutton");
    sound1 = &w.find("sound1");

    nitrobutton->transform().child(0).gameObject().setActive(true);
    nitroprosent = &w.find("nitroslider");

    speedarvo = prefs().getInt("arvospeed");
    fastestspeed = prefs().getInt("fastest");
    driftausmeterrecord = prefs().getInt("driftmeter");
    kierrosuppi = prefs().getInt("mopo" + std::to_string(mopo) + "rpm");

    // The top speed is applied here alone. laskearvoo reloads speedarvo as well but does not pass
    // it on.
    bikeSetting.LimitForwardSpeed = static_cast<float>(speedarvo);
    // Adds to the model's own brake power, so it must run once per bike: a saved level of 2 adds
    // 6000, and a second run would add it again.
    bikeSetting.brakePower += static_cast<float>(kierrosuppi * 3000);

    shadow = prefs().getInt("shadow");
    etujarruparent = &w.find("Brake2place");
    stuntparent = &w.find("stuntplace");
    stuntparentnew = &w.find("stuntplace3a");
    etujarrunappi = &w.find("Brake");
    etujarruparent->transform().child(0).gameObject().setActive(false);

    cameraa = &w.find("Main Camera");
    // The camera outlives the bike, so glass broken on the previous bike is cleared for the new
    // one.
    setBrokenGlass(*cameraa, false);

    coins = prefs().getInt("coins");
    setText(*cointext, eng::plainDecimal(static_cast<long long>(coins)));

    // Kept in fields because later stunts are compared with them. beatRecord moves the field and
    // the preference together.
    mydailyrecord = prefs().getFloat("dailyrecord");
    myrecord = prefs().getFloat("myrecord");
    myrecord2 = prefs().getFloat("myrecord2");
    totalwheelies = prefs().getFloat("totalwheelies");
    currentwheelie = &w.find("current wheelie");
    bikespawnObject = &w.find("bikespawn");
    mytime = 0.0f;
    mytime2 = 0.0f;

    // Queues the second half of the set-up. Until it sets ready, the odometer, the engine sound
    // and the brake light do nothing.
    w.sendMessage(gameObject(), "findparts2");

    prefs().setInt("playedthegame", 1);
    // Tests whether the key exists, not its value. It is written inside the branch, so the welcome
    // message and the first map limit are handled once per save.
    if (!prefs().hasKey("newplayer")) {
        w.sendMessage(*bikespawnObject, "newplayer2");
        prefs().setInt("newplayer", 1);
        prefs().setInt("maxlavalevel", 101);
    }
    // Called after mopo, the nitro button and the nitro slider are set, because it reads all
    // three.
    laskearvoo();

    // Map 3007 holds the bike upright and in place until the first physics step resets the constraints.
    if (maa == 3007 && myRigidbody)
        myRigidbody->setConstraints(eng::Constraints::FreezePositionX | eng::Constraints::FreezePositionZ |
                                    eng::Constraints::FreezeRotationX | eng::Constraints::FreezeRotationZ);
}

// Loads the upgrade values of the current bike. It is also registered as an operation, so it can
// run again in mid-ride, and it then refills the nitro.
void BikeControl::laskearvoo() {
    speedarvo = prefs().getInt("arvospeed");
    acc = prefs().getInt("arvoacc");
    wheeliearvo = prefs().getInt("arvowheelie");
    // Anything below 2, including a value that was never saved, counts as 1.
    if (wheeliearvo < 2) wheeliearvo = 1;
    grip = prefs().getInt("arvogrip");
    arvobraking = prefs().getInt("arvobraking");
    bikeSetting.bikePower = static_cast<float>(acc);
    bikeSetting.shiftPower = static_cast<float>(acc);
    nossuutin = prefs().getFloat(key(mopo, "nitroamount"));
    // A full tank. Burning takes 1 per physics step, so 300 lasts 300 steps, or 6 seconds at 0.02
    // s each, apart from what wheelies and endos put back.
    nosmaara = 300.0f;
    // An operation may arrive before start has stored the button, so it is looked up in that case.
    eng::GameObject& button = nitrobutton ? *nitrobutton : world().find("nitrobutton");
    if (prefs().getInt(key(mopo, "parts10")) > 1) {
        nitroon = 1;
        button.transform().child(0).gameObject().setActive(true);
        if (nitroprosent) setSliderValue(*nitroprosent, nosmaara);
    } else {
        // Without the nitro part the button is moved far off the screen and nitroon stays 0, which
        // also stops the refill and the slider updates.
        button.transform().setPosition(Vec3(9999.0f, 0.0f, 0.0f));
        nitroon = 0;
    }
}

void BikeControl::laskejatko() {
    // Adds to the base grip on each call: a jatkonmaara of 3 raises it by 0.3. The working
    // stiffness follows at once, and the high-speed bonus is later added on top of the new base.
    omastiffness += static_cast<float>(jatkonmaara) * 0.1f;
    bikeSetting.stiffness = omastiffness;
}

// Call it after findparts2 has loaded the saved distance. Before that the field does not hold the
// bike's total, and saving would replace it.
void BikeControl::savetaodo() { prefs().setFloat("odometer" + std::to_string(mopo), odometer); }

eng::Routine BikeControl::findparts2() {
    // Waits so that the rider and the parts looked up below are in the scene by then.
    co_await eng::wait(1.0f);
    eng::World& w = world();
    // The lamp whose brightness update changes with the brake. It is lit at shadow setting 3
    // alone, the same setting that update tests.
    takajarru = &w.find("Components").transform().child(0).gameObject();
    if (shadow == 3) takajarru->setActive(true);
    playerr = &w.find("Player");
    if (auto* crashSound = w.find("LowCrashSound").tryComponent<eng::AudioSource>()) crashSound->volume = 1.0f;
    // The names begin with a space and have to match the rig exactly. Their order fixes the
    // indices in stuntosa, so new entries belong at the end.
    static const char* const boneNames[9] = {" R Thigh", " R Calf", " L Thigh", " L Calf", " L UpperArm",
                                             " L ForeArm", " L Hand", " Pelvis", " R Hand"};
    for (int i = 0; i < 9; ++i) stuntosa[static_cast<std::size_t>(i)] = &w.find(boneNames[i]);
    lefthandle = &w.find("Lefthandle");
    righthandle = &w.find("Righthandle");
    tuli = &w.find("tuli");
    if (eng::GameObject* helmetButton = w.tryFind("savehelmetbutton")) w.sendMessage(*helmetButton, "loadhelmet");
    odotext = &w.find("gaugetext3");
    odometer = prefs().getFloat("odometer" + std::to_string(mopo));
    setText(*odotext, odometerText(odometer));
    // Remembers the tenth just written, so speedAndOdometer leaves the text alone until the next
    // tenth is reached.
    shownOdometerTenth_ = eng::roundHalfAway(static_cast<double>(odometer) * 10.0);
    // Set last, because the code it opens uses the odometer and the references filled in above.
    ready = 1;
}

// Shows two hints in turn: the first after 2 seconds, the second at 8, and an empty text at 16.
// The label is tested after each wait, since it may have gone in the meantime.
eng::Routine BikeControl::findparts() {
    co_await eng::wait(2.0f);
    if (landingtext) setText(*landingtext, "Do tricks while on wheelie");
    co_await eng::wait(6.0f);
    if (landingtext) setText(*landingtext, "Lean forward + Gas to enable drifting");
    co_await eng::wait(8.0f);
    if (landingtext) setText(*landingtext, "");
}

eng::Routine BikeControl::cleartext() {
    co_await eng::wait(1.0f);
    if (landingtext) setText(*landingtext, "");
}

// The number format drops a leading zero and can give nothing at all, so it is put back here: ".5"
// becomes "0.5", "-.5" becomes "-0.5" and an empty text becomes "0".
std::string BikeControl::odometerText(float km) {
    std::string s = eng::formatHashDot(km);
    if (s.empty()) return "0";
    if (s[0] == '.') return "0" + s;
    if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
    return s;
}

// ---- the physics step ------------------------------------------------------------------------

void BikeControl::fixedUpdate() {
    // Steps 5 to 11 work with the speed of the previous step, since it is measured in step 12.
    // Steering comes before the brake flag, which reads the tilt, and the wheelie end comes before
    // step 17, so a brake it releases is already gone from accel.
    comboEntryTimeout();          // 1
    pauseGraceCounter();          // 2
    brokenGlassTimer();           // 3
    // Blocks a new backfire until the counter passes 300, which is 301 steps or about 6 seconds.
    // paukkuu sets the lock.
    if (paukkui == 1) {           // 4, backfire lock
        paukkuitimer += 1.0f;
        if (paukkuitimer > 300.0f) {
            paukkui = 0;
            paukkuitimer = 0.0f;
        }
    }
    driveAssist();                // 5
    nitroStep();                  // 6
    trickPose();                  // 7
    driftPointsAndDonuts();       // 8
    steeringStep();               // 9
    brakeFlagStep();              // 10
    coastingStep();               // 11
    speedAndOdometer();           // 12
    tailScratch();                // 13
    wheelieCrashLimit();          // 14
    wheelieDistanceAndEnd();      // 15
    constraintsStep();            // 16
    // The throttle wins when both pedals are down. That case is carried by the brake flag instead.
    // The gearbox must see this value before reverseStep turns its sign.
    accel = accelFwd != 0.0f ? accelFwd : accelBack;   // 17
    automaticGearbox();           // 18
    reverseStep();                // 19
    // A running value that settles at ten times the input: full throttle approaches 550 / (1 -
    // 0.9) = 5500. engineAndTorque cuts the drive when the wheel turns faster than this.
    wantedRPM = accel * 550.0f + 0.9f * wantedRPM;      // 20
    wheelLoop();                  // 21, 22 (endo and landing), 23, 24
    engineSound();                // 25
}

void BikeControl::driveAssist() {
    if (!(speed > 5.0f && accelBack == 0.0f && accelFwd == 1.0f && speed < bikeSetting.LimitForwardSpeed - 15.0f))
        return;
    // The push grows with the acceleration stat: an acc of 100 gives a forward force of 12000. It
    // ends 15 below the top speed, so the bike reaches its limit on engine torque alone.
    if (driveAssistApplies(ismanual == 1, currentGear, lastGearSlot(), motorRPM, mopo) && myRigidbody)
        myRigidbody->addRelativeForce(Vec3(0.0f, 0.0f, static_cast<float>(acc * 120)));
}

// One step of nitro. The flame is set from burned at the end, so it goes out in the first step
// without a burn.
void BikeControl::nitroStep() {
    bool burned = false;
    eng::AudioSource* sound = bikeSounds.nitro.get();
    if (nos == 1.0f) {
        if (nosmaara > 0.0f) {
            nosmaara -= 1.0f;
            setCameraEffects(true);
        }
        // Clearing nos here makes the next step take the branch that stops the sound and the
        // camera effects. update shows the button again once the tank is above 1.
        if (nosmaara < 1.0f) {
            nos = 0.0f;
            if (nitrobutton)
                if (eng::Transform* c = nitrobutton->transform().tryChild(0)) c->gameObject().setActive(false);
        }
        if (sound) {
            sound->volume = 1.0f;
            if (!sound->isPlaying()) sound->play();
        }
        // The step that empties the tank still gets its push, because nos was tested at the top.
        if (myRigidbody) myRigidbody->addRelativeForce(Vec3(0.0f, 0.0f, nossuutin * 18000.0f));
        burned = true;
    } else if (sound && sound->isPlaying()) {
        // Stopping the sound also closes this branch, so the effects are switched off once after a
        // burn and not in each later step.
        sound->stop();
        setCameraEffects(false);
    }
    if (eng::GameObject* flame = bikeParticles.shiftParticle2.get()) flame->setActive(burned);
}

void BikeControl::steeringStep() {
    // A nonzero setting steers with the on-screen buttons, and zero takes the tilt held by the
    // camera object. Without a camera the bike goes straight.
    if (tilting != 0) {
        kallistusarvo = steerAmount;
    } else {
        eng::GameObject* cam = cameraa ? cameraa.get() : world().tryFind("Main Camera");
        kallistusarvo = cam ? gyroPowerOf(*cam) : 0.0f;
    }
    steer = shapeSteering(kallistusarvo);
    if (!myRigidbody) return;
    // Extra turning force on top of the wheel angle, when braking hard into a bend and at very
    // high speed. Both can act together: a tilt of 0.5 at speed 210 with the brake on gives 10000
    // + 15000.
    if (std::fabs(kallistusarvo) > 0.4f && accelBack != 0.0f && speed > 50.0f)
        myRigidbody->addTorque(Vec3(0.0f, kallistusarvo * 20000.0f, 0.0f));
    if (speed > 200.0f) myRigidbody->addTorque(Vec3(0.0f, kallistusarvo * 30000.0f, 0.0f));
}

void BikeControl::brakeFlagStep() {
    // True when both pedals are fully down, so the brake pedal alone does not set it. The rest of
    // the code reads it as a held rear wheel under power.
    brake = accelFwd == 1.0f && accelBack == -1.0f;
    if (brake && std::fabs(kallistusarvo) > 0.5f && myRigidbody)
        myRigidbody->addTorque(Vec3(0.0f, kallistusarvo * 30000.0f, 0.0f));
}

void BikeControl::coastingStep() {
    // The same speed window as driveAssist but with both pedals released, so the two forces do not
    // act in one step.
    if (speed > 5.0f && accelBack == 0.0f && speed < bikeSetting.LimitForwardSpeed - 15.0f && accelFwd == 0.0f)
        if (myRigidbody) myRigidbody->addRelativeForce(Vec3(0.0f, 0.0f, coastingForce(mopo)));
}

void BikeControl::speedAndOdometer() {
    // The length of the whole velocity, falling included, times 2.7: a velocity of 20 reads as 54.
    // The thresholds and top speeds in this code are in this unit.
    if (myRigidbody) speed = glm::length(myRigidbody->velocity()) * 2.7f;
    if (ready != 1) return;
    // At speed 100 a step adds 0.5 / 360, about 0.0014, so the shown tenth changes after some 72
    // steps.
    odometer += speed * 0.005f / 360.0f;
    // The text changes only when its tenth does; building it every step would allocate.
    const long long tenth = eng::roundHalfAway(static_cast<double>(odometer) * 10.0);
    if (odotext && tenth != shownOdometerTenth_) {
        shownOdometerTenth_ = tenth;
        setText(*odotext, odometerText(odometer));
    }
}

void BikeControl::constraintsStep() {
    if (!myRigidbody) return;
    // A crashed bike may tumble freely. The centre of mass is put back because the endo stance may
    // have moved it forward and up.
    if (crash) {
        myRigidbody->setConstraints(eng::Constraints::None);
        myRigidbody->setCenterOfMass(Vec3(0.0f));
    } else {
        // Stops the body from falling over sideways. The visible lean is put on the body model in
        // bodyPoseStep.
        myRigidbody->setConstraints(eng::Constraints::FreezeRotationZ);
    }
}

void BikeControl::automaticGearbox() {
    if (!bikeSetting.automaticGear) return;
    // Slot 0 is reverse. Leaving it needs throttle below speed 5, and entering it from first needs
    // the brake below speed 1, so the box does not change direction on a moving bike.
    if (currentGear == 0 && accel > 0.0f) {
        if (speed < 5.0f) ShiftUp();
    } else if (currentGear == 1 && accel < 0.0f) {
        if (speed < 1.0f) ShiftDown();
    } else if (motorRPM > bikeSetting.shiftUpRPM && accel > 0.0f && speed > 10.0f && !brake) {
        // Holding the brake with the throttle blocks the upshift, because the revs of a spinning
        // wheel say nothing about road speed.
        ShiftUp();
    } else if (motorRPM < bikeSetting.shiftDownRPM && currentGear >= 2) {
        // Low revs take the box down to first at the lowest. Reverse is reached through the brake
        // rule above alone.
        ShiftDown();
    }
}

void BikeControl::reverseStep() {
    // Set near standstill and kept while the box stays in slot 0, so the bike can gain speed in
    // reverse without losing the flag.
    if (speed < 1.0f) Backward = true;
    if (currentGear != 0) {
        Backward = false;
    } else if (Backward && speed < bikeSetting.gears[0] * -10.0f) {
        accel = -accel;   // the brake pedal drives the bike backwards in the reverse slot
    }
}

void BikeControl::wheelLoop() {
    float rpmSum = 0.0f;
    int rpmCount = 0;
    bool anyGrounded = false;
    int airborne = 0;
    // Collects the driven wheel's speed and the number of wheels without contact for the code
    // below. The front goes first, so fields written for both wheels end up with the rear wheel's
    // value.
    for (int i = 0; i < 2; ++i) wheelStep(i, wheels[static_cast<std::size_t>(i)], rpmSum, rpmCount, anyGrounded, airborne);
    // With neither wheel on the ground the bike is pulled down once per wheel handled in the air.
    bool neitherGrounded = true;
    for (auto& w : wheels)
        if (w.collider && w.collider->isGrounded()) neitherGrounded = false;
    // With both wheels handled in the air this pulls down with 100000 in total. A wheelie adds to
    // airborne too, but its rear wheel on the ground keeps this from running.
    if (neitherGrounded && myRigidbody)
        for (int i = 0; i < airborne; ++i) myRigidbody->addForce(Vec3(0.0f, -50000.0f, 0.0f));
    endoAndLanding();             // 22
    highSpeedStiffness();         // 23
    // Last, because it sets the motor torque from the torque base chosen in wheelStep and may
    // replace the brake torque set there.
    engineAndTorque(rpmSum, rpmCount);   // 24
}

void BikeControl::wheelStep(int index, WheelComponent& w, float& rpmSum, int& rpmCount, bool& /*anyGrounded*/,
                            int& airborne) {
    eng::WheelCollider* col = w.collider.get();
    if (!col) return;
    const bool rear = index == 1;

    // 1. Driven wheel's share of the engine speed.
    if (w.drive) {
        // In neutral the engine follows the throttle alone. With both pedals down in a low gear it
        // revs from the throttle as well, since the held wheel gives no useful speed.
        if (NeutralGear) rpmSum += bikeSetting.idleRPM * 2.0f * accel;
        else if (brake && currentGear < 2) rpmSum += accel * bikeSetting.idleRPM;
        else rpmSum += col->rpm();
        ++rpmCount;
    }
    // 2. The wheel collider rides; the visual wheel's own collider only after a crash.
    col->enabled = !crash;
    if (eng::GameObject* visual = w.wheel.get()) setOwnColliderEnabled(*visual, crash);

    // 3. Brakes and slip.
    if (accel < 0.0f || (brake && rear)) {
        // slip divides the tyre stiffness in part 4, so a lower value means more grip. Under both
        // pedals it returns to 1 at 0.2 percent of the gap per step, against 2 percent otherwise,
        // so a slide lasts longer.
        if (brake && accel > 0.0f) slip += (1.0f - slip) * 0.002f;
        else if (speed > 1.0f && suttaa == 0) {
            if (speed > 200.0f) slip = 0.5f;
            else if (speed > 120.0f) slip = 1.0f;
            else slip += (1.0f - slip) * 0.02f;
        } else {
            slip += (1.0f - slip) * 0.02f;
        }
        // Drops the built-up wheel speed target, so the drive has to build up again after braking.
        wantedRPM = 0.0f;
        col->setBrakeTorque(bikeSetting.brakePower);
        // Goes back to the angle stored while rolling free. A braked wheel therefore looks locked,
        // although part 6 goes on adding the same small turn.
        w.rotation = w_rotate;
        if (speed > 60.0f && suttaa == 0 && myRigidbody)
            myRigidbody->addRelativeForce(Vec3(0.0f, -1000.0f, brakePushForward(arvobraking)));
    } else if (brake && !rear && accel >= 0.0f) {
        // Both pedals: the front wheel keeps what it had.
    } else {
        // Without a pedal the wheels get a light brake of 3000, which works like engine braking.
        // Any throttle releases it fully.
        col->setBrakeTorque(accel == 0.0f ? 3000.0f : 0.0f);
        if (speed > 200.0f && suttaa == 0) slip = 0.5f;
        else if (speed > 120.0f && suttaa == 0) slip = 1.0f;
        else slip += (1.0f - slip) * 0.02f;
        w_rotate = w.rotation;
    }

    // 4. Rear tyre stiffness from the slip.
    if (rear && slip != 0.0f) {
        // A stiffness of 1 becomes 2 at slip 0.5 and 0.5 at slip 2. The test for 0 above keeps the
        // division valid.
        col->setForwardStiffness(bikeSetting.stiffness / slip);
        col->setSidewaysStiffness(bikeSetting.stiffness / slip);
    }

    // 5. Torque base.
    if (shift && speed > 3.0f) {
        // The lean-back that really takes effect, since shift is just the wish. wheelieAndAirStep
        // reads shifting to choose between raising the front and letting it sink.
        shifting = true;
        curTorque = powerShift == 100.0f ? bikeSetting.shiftPower : bikeSetting.bikePower;
    } else {
        shifting = false;
        curTorque = bikeSetting.bikePower;
    }

    // 6. Visual spin.
    if (!brake) {
        // Turns rpm into degrees: 600 rpm over 0.02 s is 72 degrees. fmod keeps the sign, so a
        // wheel rolling backwards can give -10, and the next line makes that 350.
        w.rotation = std::fmod(w.rotation + stepSeconds * col->rpm() * 360.0f / 60.0f, 360.0f);
        if (w.rotation < 0.0f) w.rotation += 360.0f;
        if (eng::GameObject* visual = w.wheel.get())
            visual->transform().setLocalRotation(eng::eulerToQuat(Vec3(w.rotation, 0.0f, 0.0f)));
    }

    eng::GameObject* axle = w.axle.get();
    Vec3 axlePos = axle ? axle->transform().localPosition() : Vec3(0.0f);
    const eng::WheelHit* hit = col->tryGroundHit();
    // The wheelie tilts the body model, so the front collider may still touch the road while the
    // front looks raised. Any Wheelie above 0 therefore counts the front as off the ground.
    const bool contact = hit && (rear || Wheelie == 0.0f);
    if (contact) {
        // 7.1 Wheel effects, drift, obstacles and the surface table (only with an effect template).
        if (eng::GameObject* templ = bikeParticles.brakeParticlePrefab.get()) {
            // One effect per wheel, made at the first contact and kept for the life of the
            // reference. Later steps switch its emission and sound and make no new one.
            eng::Ref<eng::GameObject>& slot = Particle[static_cast<std::size_t>(index)];
            if (!slot) {
                eng::Vec3 at = w.wheel ? w.wheel->transform().position() : transform().position();
                if (mopo == bikeQuad)
                    if (eng::GameObject* anchor = world().tryFind(index == 0 ? "takanakki1" : "takanakki2"))
                        at = anchor->transform().position();
                eng::GameObject& effect = world().instantiate(*templ, at, transform().rotation());
                effect.setName("WheelParticle");
                effect.transform().setParent(&transform());
                // The drift and surface code plays sounds on this object, so a template without a
                // source gets a silent looping one.
                if (!effect.tryComponent<eng::AudioSource>()) {
                    auto& s = effect.addComponent<eng::AudioSource>();
                    s.playOnAwake = false;
                    s.loop = true;
                }
                slot = &effect;
            }
            // The drift comes first because the surface rules and the skid marks below test
            // suttaa, which it may start or end.
            wheelDrift(index, w);
            obstacleTest(index, w);
            surfaceTable(index, w, hit->sidewaysSlip);
        }
        // 7.2 Visual suspension.
        if (axle && w.wheel) {
            const Vec3 up = transform().up();
            const float along = glm::dot(w.wheel->transform().position() - hit->point, up);
            // Moves the axle so that the tyre meets the contact point. With the wheel's centre 0.5
            // above it and a radius of 0.4, the axle goes down by 0.1, within Distance of its rest
            // height.
            axlePos.y = axlePos.y - (along - col->radius());
            axlePos.y = std::clamp(axlePos.y, w.startPos.y - bikeWheels.setting.Distance,
                                   w.startPos.y + bikeWheels.setting.Distance);
        }
        // 7.3
        if (myRigidbody) myRigidbody->setAngularDrag(crash ? 0.0f : 10.0f);
        grounded = true;
        // 7.4 Skid marks.
        if (suttaa == 0 && !groundIsTagged(*hit, "Grass") && (shadow == 1 || shadow == 3))
            setSkidmarks(w, true);
    } else {
        // 8. In the air.
        grounded = false;
        if (suttaa == 0 && (shadow == 1 || shadow == 3)) setSkidmarks(w, false);
        if (eng::GameObject* effect = Particle[static_cast<std::size_t>(index)].get()) setEmission(*effect, false);
        // A wheel without contact hangs at the lower end of its travel.
        axlePos.y = w.startPos.y - bikeWheels.setting.Distance;
        ++airborne;
    }
    // 9.
    if (axle) axle->transform().setLocalPosition(Vec3(w.startPos.x, axlePos.y, w.startPos.z));
}

void BikeControl::surfaceTable(int index, WheelComponent& w, float sidewaysSlip) {
    eng::GameObject* effect = Particle[static_cast<std::size_t>(index)].get();
    if (!effect) return;
    const eng::WheelHit* hit = w.collider->tryGroundHit();
    if (!hit) return;
    eng::AudioSource* sound = effect->tryComponent<eng::AudioSource>();
    const bool rear = index == 1;
    bool dusty = false;
    // There is no break, so with several rows for one tag the last one decides whether the ground
    // is dusty. If no row matches, it is not.
    for (const HitGround& row : bikeSetting.hitGround) {
        if (!groundIsTagged(*hit, row.tag)) continue;
        // Fast riding off the street sets slip to 1.5, which leaves two thirds of the stiffness.
        // During a drift the drift's own slip is kept.
        if (row.tag != "Street" && speed > 100.0f) {
            luistaa = 1;
            if (suttaa == 0) slip = 1.5f;
        } else {
            luistaa = 0;
        }
        if (sound) {
            if ((brake || std::fabs(sidewaysSlip) > 0.5f) && speed > 1.0f) {
                sound->clip = row.brakeSound;
            } else if (!sound->isPlaying() && sound->clip != row.groundSound) {
                sound->clip = row.groundSound;
            }
        }
        if (shadow == 1 || shadow == 3) setStartColor(*effect, row.brakeColor);
        dusty = row.grounded;
    }
    if (brake && rear) {
        if (eng::GameObject* visual = w.wheel.get()) visual->transform().rotate(Vec3(-30.0f, 0.0f, 0.0f));
        setEmission(*effect, true);
    }
    // Loose ground has its own sound and dust while rolling and returns here, so the skid rules
    // below do not change its volume.
    if (dusty && speed > 5.0f && !brake) {
        if (suttaa == 0) setEmission(*effect, true);
        if (sound) {
            sound->volume = 0.5f;
            if (!sound->isPlaying()) sound->play();
        }
        return;
    }
    const bool sliding = std::fabs(sidewaysSlip) > 0.6f;
    // The speed counts when the wheel is held or slides sideways, otherwise it is 0. The louder
    // part below uses it to start the sound, and the fade to end it.
    const float g = brake ? speed : sliding ? speed : 0.0f;
    if (g > 1.0f && (accel < 0.0f || (rear && (brake || sliding)))) {
        if (sound && !sound->isPlaying()) sound->play();
        if (suttaa == 0) setEmission(*effect, true);
        if (sound) sound->volume = std::clamp(speed / 60.0f, 0.0f, 1.0f);
    } else if (g <= 1.0f && !(accelFwd > 0.0f)) {
        setEmission(*effect, false);
        // Takes away 0.02 * 10 = 20 percent of the volume per step, so the skid fades out without
        // a click.
        if (sound) sound->volume += (0.0f - sound->volume) * (stepSeconds * 10.0f);
    }
}

void BikeControl::highSpeedStiffness() {
    // Adds 1 to the base grip above speed 150. vaihto2 remembers this, so the base value is put
    // back once on slowing down or when a drift starts. wheelStep uses the result from the next
    // step on.
    if (speed > 150.0f && suttaa == 0) {
        bikeSetting.stiffness = omastiffness + 1.0f;
        vaihto2 = 1;
    } else if (vaihto2 == 1) {
        vaihto2 = 0;
        bikeSetting.stiffness = omastiffness;
    }
}

void BikeControl::engineAndTorque(float rpmSum, int rpmCount) {
    // One driven wheel leaves the sum as it is, and a count of 0 leaves 0, so there is no division
    // by zero.
    const float average = rpmCount >= 2 ? rpmSum / static_cast<float>(rpmCount) : rpmSum;
    const float ratio = bikeSetting.gears[static_cast<std::size_t>(std::clamp(currentGear, 0, lastGearSlot()))];
    // Moves 5 percent of the way per step: from 1000 with a wheel result of 4000 it goes to 950 +
    // 200 = 1150 before the clamp. This gives the engine its inertia.
    motorRPM = clampEngineSpeed(0.95f * motorRPM + 0.05f * std::fabs(average * ratio));
    const float efficiency = efficiencyTable[static_cast<std::size_t>(efficiencyIndex(motorRPM, efficiencyTableStep))];
    for (auto& w : wheels) {
        eng::WheelCollider* col = w.collider.get();
        if (!col) continue;
        if (w.drive) {
            // No drive when the wheel outruns the wanted speed, when both pedals are down, without
            // throttle or in neutral.
            if (std::fabs(col->rpm()) > std::fabs(wantedRPM) || brake || accel == 0.0f || NeutralGear) {
                col->setMotorTorque(0.0f);
            } else if ((speed < bikeSetting.LimitForwardSpeed && currentGear > 0) ||
                       (speed < bikeSetting.LimitBackwardSpeed && currentGear == 0)) {
                // Nine tenths of the last torque are carried over, so a steady input grows to ten
                // times the single-step value. In reverse the negative ratio turns the direction.
                col->setMotorTorque(ratio * curTorque * efficiency + 0.9f * col->motorTorque());
            } else {
                col->setMotorTorque(0.0f);
                // At the speed limit the wheel is braked lightly as well, since cutting the torque
                // alone would let it run on.
                col->setBrakeTorque(2000.0f);
            }
        }
        // Steering gets smaller with speed. With a maxSteerAngle of 30 the full angle holds up to
        // speed 30, and at 90 a third is left, 10 degrees. The setting must be at least 1, or the
        // clamp has its bounds reversed.
        col->setSteerAngle(steer * w.maxSteer / std::clamp(speed / bikeSetting.maxSteerAngle, 1.0f, bikeSetting.maxSteerAngle));
    }
}

void BikeControl::engineSound() {
    if (ready != 1) return;
    const float factor = enginePitchFactor(mopo);
    if (mopo != bikeTurbine) {
        // Runs from 1.2 at idle to 2.2 at the upshift point, before the per-bike factor. The two
        // engine speeds in the settings must differ, because their difference is the divisor.
        const float base = (motorRPM - bikeSetting.idleRPM) / (bikeSetting.shiftUpRPM - bikeSetting.idleRPM) + 1.2f;
        Pitch = std::clamp(base, 1.0f, 10.0f) * factor;
    }
    // Counts the shift pause down by 0.1 per step: about five steps after an upshift and ten after
    // a downshift. During that time the low engine sound is heard.
    shiftTime = eng::moveTowards(shiftTime, 0.0f, 0.1f);
    eng::AudioSource* idle = bikeSounds.IdleEngine.get();
    if (mopo == bikeTurbine) {
        // This bike has no pitch change. Its one sound gets louder with speed: 100 gives 0.7.
        if (idle) idle->volume = speed * 0.005f + 0.2f;
        return;
    }
    if (idle) idle->volume += ((1.8f - Pitch) - idle->volume) * 0.1f;
    eng::AudioSource* low = bikeSounds.LowEngine.get();
    eng::AudioSource* high = bikeSounds.HighEngine.get();
    float lowTarget = 1.0f;
    float highTarget = 0.0f;
    // The high sound plays under throttle or while the pitch is rising, otherwise the low one.
    // Both volumes move 20 percent of the gap per step, so they cross-fade.
    if ((Pitch > PitchDelay || accel > 0.0f) && shiftTime == 0.0f) {
        lowTarget = 0.0f;
        highTarget = 1.0f;
    }
    if (low) {
        low->volume += (lowTarget - low->volume) * 0.2f;
        low->pitch = Pitch;
    }
    if (high) {
        high->volume += (highTarget - high->volume) * 0.2f;
        high->pitch = Pitch;
    }
    // Kept for the next step's test of a rising pitch, so it has to be stored after that test.
    PitchDelay = Pitch;
}

// ---- the frame handler: lean, wheelie and air control ---------------------------------------

namespace {
// A value that goes toward 0 by d: 0 when within d, else d closer.
float towardZero(float v, float d) { return std::fabs(v) <= d ? 0.0f : v - std::copysign(d, v); }
}  // namespace

bool BikeControl::anyWheelGrounded() const {
    for (const auto& w : wheels)
        if (w.collider && w.collider->isGrounded()) return true;
    return false;
}

void BikeControl::callRiderCrash() {
    // Just tells the rider about the fall and does not set the crash flag here. Before the set-up
    // routine has stored the rider he is looked up by name.
    eng::GameObject* rider = playerr ? playerr.get() : world().tryFind("Player");
    if (rider) world().sendMessage(*rider, "kaatuunytt");
}

void BikeControl::update() {
    // A paused frame (time scale 0) counts nothing and pushes nothing: a pile of per-frame
    // torques would otherwise all land in the first step after the resume.
    const float dt = world().time().deltaTime;
    // Guards the wheelie and air step, which adds torques and counts frames.
    const bool live = dt > 0.0f;
    const bool inAir = !anyWheelGrounded();

    // 1. Brake light.
    if (ready == 1 && shadow == 3 && takajarru)
        if (auto* light = takajarru->tryComponent<eng::Light>()) light->intensity = accelBack == -1.0f ? 3.0f : 1.0f;
    endoDistanceInAir();                                                          // 2
    // Treats an impossible speed or an endless endo as a fall, unless maalissa is set. The message
    // goes out again in each frame in which this holds.
    if ((speed > 700.0f || mytime2 > 10000.0f) && maalissa == 0) callRiderCrash();   // 3
    // ilmalaskurii counts frames of leaning back in the air, so an ordinary small hop neither
    // opens the trick buttons nor counts flips.
    if (inAir && ilmalaskurii > 10.0f) {                                          // 4
        if (stuntparentnew)
            for (int i : {0, 1, 2, 3, 4, 5, 7})
                if (eng::Transform* c = stuntparentnew->transform().tryChild(i)) c->gameObject().setActive(true);
        detectFlips();
    }
    if (nitroon == 1 && nosmaara > 1.0f && nitrobutton)                          // 5
        if (eng::Transform* c = nitrobutton->transform().tryChild(0); c && !c->gameObject().activeSelf())
            c->gameObject().setActive(true);
    // Doubles the rise of the wheelie when the rider leans back and the bike's stat helps as well.
    // Both inputs are set further down, so a change shows one frame later.
    keulintakerroin = keuliiteholkerroin == 2 && keuliinojaukselkerroin == 2 ? 2 : 1;   // 6
    if (nitroon == 1 && nitroprosent) setSliderValue(*nitroprosent, nosmaara);         // 7
    keuliinojaukselkerroin = nojaataakse ? 2 : 1;                                 // 8
    // throttleStep may set shift by itself, so without throttle it is cleared again unless the
    // lean-back button is really held.
    if (accelFwd != 0.0f) throttleStep(dt);                                       // 9
    else if (!nojaataakse) shift = false;

    // 10. Steering smoothing and the lean angle.
    steer2 = eng::lerpAngle(steer2, -steer * bikeSetting.maxSteerAngle, std::clamp(dt * 10.0f, 0.0f, 1.0f));
    // The lean grows with speed up to 100: at 50 half of it is used, and a standing bike stays
    // upright. Both smoothing factors are limited to 1, so a long frame cannot overshoot.
    MotorRotation = eng::lerpAngle(MotorRotation, steer2 * bikeSetting.maxTurn * std::clamp(speed / 100.0f, 0.0f, 1.0f),
                                   std::clamp(dt * 5.0f, 0.0f, 1.0f));
    // 11. Handlebar.
    if (eng::GameObject* bar = bikeSetting.bikeSteer.get(); bar && wheels[0].collider)
        bar->transform().setLocalRotation(SteerRotation * eng::angleAxis(wheels[0].collider->steerAngle(), Vec3(0, 1, 0)));
    // 12. After a crash the body stops posing.
    if (crash) {
        if (eng::GameObject* body = bikeSetting.MainBody.get()) body->transform().setLocalRotation(eng::identityRotation());
        Wheelie = 0.0f;
    } else {
        // 13. Upside-down correction and the wheelie range.
        const float z = transform().eulerAngles().z;
        // A root rolled between 90 and 270 degrees is upside down. The half turn is added in
        // bodyPoseStep, which sets it against the current roll.
        flipRotate = z > 90.0f && z < 270.0f ? 180.0f : 0.0f;
        Wheelie = std::clamp(Wheelie, 0.0f, bikeSetting.maxWheelie);
        if (live) wheelieAndAirStep(dt);                                           // 14
        bodyPoseStep();                                                           // 15
    }
    fastestWheelieSpeed();                                                        // 16
}

void BikeControl::throttleStep(float /*dt*/) {
    ready2 = 1;
    if (!shift && Wheelie == 0.0f) {
        // A weak grip stat makes the rear break loose under throttle. Grip 50 does so below speed
        // 20, grip 30 also below 40 from bike 3 on, and grip 15 below 80 from bike 5 on.
        if ((grip <= 59 && speed < 20.0f) || (grip <= 39 && speed < 40.0f && mopo >= 3) ||
            (grip <= 19 && speed < 80.0f && mopo >= 5))
            suttaa = 1;
    } else if (shift2 && accelFwd == 1.0f && speed > 20.0f) {
        // Leaning forward at full throttle starts a drift and drops a raised front at once.
        suttaa = 1;
        if (Wheelie > 10.0f) Wheelie = 0.0f;
    }
    // A low wheelie stat or a running drift rules out the bike leaning back by itself.
    if (wheeliearvo < 51 || suttaa == 1) {
        keuliiteholkerroin = 1;
        return;
    }
    keuliiteholkerroin = 2;
    if (Wheelie < 10.0f && std::fabs(kallistusarvo) < 0.2f) {
        // Bikes with a good wheelie stat lean back by themselves, in higher gears the better the stat.
        static constexpr int statForGear[7] = {1000, 0, 0, 60, 70, 80, 90};
        // A stat of 65 lifts the front in gears 1 to 3, while gear 4 needs more than 70. Entry 0
        // just fills the slot for reverse, which the test on the gear leaves out.
        if (currentGear >= 1 && currentGear <= 6 && wheeliearvo > statForGear[currentGear]) shift = true;
    } else if (Wheelie > 10.0f) {
        // Once above 10 the lean back is held for as long as the throttle is on, so the front does
        // not drop between button presses.
        shift = true;
    }
}

void BikeControl::wheelieAndAirStep(float dt) {
    const float s = bikeSetting.speedWheelie;
    const bool grounded = anyWheelGrounded();
    const float limit = bikeSetting.LimitForwardSpeed;
    if (!shifting) {
        if (shift2 && speed > 15.0f && accelFwd == 0.0f && accelBack == -1.0f) {
            // Endo stance: level the bike first, then throw the weight forward.
            if (grounded) {
                if (Wheelie > 1.0f) Wheelie = towardZero(Wheelie, 2.0f * s * dt * 1.3f);
                else if (myRigidbody) myRigidbody->setCenterOfMass(Vec3(0.0f, 1.0f, 1.0f));
            } else {
                // Leaning forward in the air turns the nose down into a front flip. rotatearvo
                // counts up here and down for a back flip.
                if (myRigidbody) myRigidbody->addRelativeTorque(Vec3(90000.0f, 0.0f, 0.0f));
                ++rotatearvo;
            }
        } else {
            if (suttaa != 1 && etujarruparent)
                if (eng::Transform* c = etujarruparent->transform().tryChild(0)) c->gameObject().setActive(false);
            if (myRigidbody) myRigidbody->setCenterOfMass(Vec3(0.0f));
            // How fast the front sinks without a lean back. With a speedWheelie of 10 and a frame
            // of 0.02 s it is 2.12 per frame, or 1.32 while the lean-back button is held.
            if (keulii != 1) Wheelie = towardZero(Wheelie, s * 2.0f * dt * (nojaataakse ? 3.3f : 5.3f));
        }
        return;
    }
    if (!grounded) {
        // Leaning back in the air: after ten frames the nose comes up into a back flip.
        ilmalaskurii += 1.0f;
        if (ilmalaskurii > 10.0f) {
            if (myRigidbody) myRigidbody->addRelativeTorque(Vec3(-130000.0f, 0.0f, 0.0f));
            --rotatearvo;
        }
        return;
    }
    // Any ground contact starts the count of air frames again, so the flip needs ten fresh ones in
    // the next jump.
    ilmalaskurii = 0.0f;
    if (speed > 10.0f && speed < limit - 20.0f && accelFwd == 1.0f && myRigidbody)
        myRigidbody->addRelativeForce(Vec3(0.0f, 0.0f, bikeSetting.bikePower * 10.0f));
    // Starting a wheelie needs a speed above 20, but one that is already past 15 degrees can go on
    // rising down to speed 5.
    const bool lowWindow = speed > 5.0f && speed < limit - 5.0f && Wheelie > 15.0f;
    const bool highWindow = speed > 20.0f && speed < limit - 5.0f;
    bool rises = accelFwd != 0.0f && suttaa == 0 && (lowWindow || highWindow);
    // In a manual box the front rises below 4900 rpm alone, so the rider must shift up to keep it
    // climbing.
    if (rises && ismanual == 1 && mopo != bikeTurbine && !(motorRPM < 4900.0f)) rises = false;
    float k = 0.0f;
    if (rises) {
        static constexpr float manualRate[7] = {0.0f, 3.0f, 2.8f, 2.6f, 2.4f, 2.2f, 2.0f};
        // Past 70 the rise slows down, which leaves time to balance. Below that an automatic box
        // uses one rate, and a manual one lifts less in higher gears.
        if (Wheelie >= 70.0f) k = 1.0f;
        else if (ismanual == 0) k = 2.5f;
        else if (currentGear >= 1 && currentGear <= 6) k = manualRate[currentGear];
        else rises = false;   // reverse and neutral lift nothing
    }
    if (rises) {
        // Slower riding lifts faster. With speedWheelie 10, a frame of 0.02 s, speed 100 and k 2.5
        // it is 0.2 / 2 * 2.5 = 0.25 per frame. Both windows need a speed above 5, so the divisor
        // is not zero.
        Wheelie += s * dt / (speed / 50.0f) * k * static_cast<float>(keulintakerroin);
        if (etujarruparent)
            if (eng::Transform* c = etujarruparent->transform().tryChild(0)) c->gameObject().setActive(true);
    } else if (accelFwd != 0.0f && speed < 21.0f) {
        suttaa = 0;   // the wheelie holds
    } else if (Wheelie > 70.0f && accelBack != 0.0f) {
        Wheelie += s * dt / (speed / 50.0f) * 0.1f * static_cast<float>(keulintakerroin);
    } else if (accelFwd != 1.0f && !nojaataakse) {
        // The fall rates differ by case, in units of speedWheelie * dt: 9.8 with the throttle not
        // full and no lean-back button, otherwise 3.8 up to 50 degrees and 0.9 above, where the
        // front hangs near its balance point.
        Wheelie = towardZero(Wheelie, 2.0f * s * dt * 4.9f);
    } else if (Wheelie <= 50.0f) {
        Wheelie = towardZero(Wheelie, 2.0f * s * dt * 1.9f);
    } else {
        Wheelie = towardZero(Wheelie, s * dt * 0.9f);
    }
}

void BikeControl::bodyPoseStep() {
    const float localZ = transform().localEulerAngles().z;
    // The quad does not lean into bends. Subtracting the root's own roll keeps the model from
    // leaning twice.
    const float r = mopo == bikeQuad ? 0.0f : MotorRotation + flipRotate - localZ;
    deltaRotation1 = eng::eulerToQuat(Vec3(-Wheelie, 0.0f, r));
    deltaRotation2 = eng::eulerToQuat(Vec3(0.0f, 0.0f, flipRotate - localZ));
    // The physics body gets the roll correction alone: a root roll of 10 is turned back by 10.
    // Wheelie and lean go to the model below it, so the colliders stay level during a wheelie.
    if (myRigidbody) myRigidbody->moveRotation(myRigidbody->rotation() * deltaRotation2);
    if (eng::GameObject* body = bikeSetting.MainBody.get()) body->transform().setLocalRotation(deltaRotation1);
}

void BikeControl::pauseGraceCounter() {
    // After a pause the fall by an over-steep wheelie is switched off for 201 steps, about 4
    // seconds, so the player can take hold again.
    if (olipaussil != 1) return;
    paussitimer += 1.0f;
    if (paussitimer > 200.0f) {
        olipaussil = 0;
        paussitimer = 0.0f;
    }
}

void BikeControl::wheelieCrashLimit() {
    // Past 100 the bike goes over backwards. On map 1 the location marker is told to check as
    // well.
    if (!(Wheelie > 100.0f && olipaussil == 0)) return;
    callRiderCrash();
    if (maa == 1)
        if (eng::GameObject* marker = world().tryFind("mylocation")) world().sendMessage(*marker, "check");
}

// ---- gears and backfire ---------------------------------------------------------------------

float BikeControl::secondsSinceLoad() const { return world().time().timeSinceLevelLoad(); }

void BikeControl::ShiftUp() {
    const float now = secondsSinceLoad();
    // One shift per delay, in either direction, and nothing above the top gear. The automatic box
    // calls this in each step its rule holds, so this test sets its pace.
    if (now < shiftDelay || currentGear == lastGearSlot()) return;
    if (auto* s = bikeSounds.switchGear.get()) s->play();
    if (bikeSetting.automaticGear) {
        ++currentGear;
    } else if (currentGear >= 1) {
        ++currentGear;
        // Paid from a forward gear alone; the step out of reverse or neutral earns nothing.
        if (Wheelie > 10.0f) wheelieUpshiftBonus();
    } else if (!NeutralGear) {
        NeutralGear = true;    // reverse to neutral
    } else {
        NeutralGear = false;   // neutral to first
        currentGear = 1;
    }
    shiftDelay = now + 0.5f;
    // Read by engineSound, which drops to the low engine sound until it has run out.
    shiftTime = 0.5f;
}

void BikeControl::ShiftDown() {
    const float now = secondsSinceLoad();
    // Slot 0 without the neutral flag is reverse, and there is nothing below it.
    if (now < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
    if (auto* s = bikeSounds.switchGear.get()) s->play();
    if (bikeSetting.automaticGear) {
        --currentGear;
    } else {
        // A downshift at high revs or during a wheelie drops the front and makes the rear slide.
        // suttas is set too, so that wheelDrift later closes and pays this slide like any other.
        if ((currentGear > 1 && motorRPM > 3000.0f) || Wheelie > 10.0f) {
            Wheelie = 0.0f;
            suttas = 1;
            suttaa = 1;
            if (shadow == 1 || shadow == 3) exhaustFire(false);
        }
        if (currentGear == 0 && NeutralGear) {
            NeutralGear = false;
        } else if (currentGear > 1) {
            --currentGear;
        } else if (currentGear == 1) {
            // Neutral is slot 0 with its flag set, so both are written together. The next
            // downshift just clears the flag and is then in reverse.
            currentGear = 0;
            NeutralGear = true;
        }
    }
    shiftTime = 1.0f;
    shiftDelay = now + 0.1f;
}

void BikeControl::paukkuu() {
    // Needs speed, revs and an expired lock, which the first step of fixedUpdate's backfire part
    // counts down. The lock is set even when the graphics setting below shows no flame.
    if (!(speed > 40.0f && motorRPM > 3000.0f && paukkui == 0)) return;
    paukkui = 1;
    if (shadow == 1 || shadow == 3) exhaustFire(mopo == bikeCross);
}

// Shows the exhaust flame(s) and plays the backfire. Before the set-up routine has found "tuli"
// it is looked up here, and a bike without one only bangs.
void BikeControl::exhaustFire(bool secondFlame) {
    if (!tuli) tuli = world().tryFind("tuli");
    if (eng::GameObject* fire = tuli.get()) {
        for (int i = 0; i < (secondFlame ? 2 : 1); ++i)
            if (eng::Transform* flame = fire->transform().tryChild(i)) {
                flame->gameObject().setActive(true);
                // A flame that is still burning is left alone, since starting it again would cut
                // it off.
                if (!particlesPlaying(flame->gameObject())) playParticles(flame->gameObject());
            }
    }
    eng::GameObject* player = sound1 ? sound1.get() : world().tryFind("sound1");
    if (player) world().sendMessage(*player, "soitapauke");
}

void BikeControl::setCameraEffects(bool on) {
    if (!cameraa) return;
    setTunnelVision(*cameraa, on);
    setRadialBlur(*cameraa, on);
}

void BikeControl::setSkidmarks(WheelComponent& w, bool on) {
    // The prefix selects the free function of the same name; without it the call would look at
    // this method first.
    if (w.collider) kaasu::setSkidmarks(w.collider->gameObject(), on);
}

// ---- places that the stunt, trick and contact rules fill ---------------------------------------


// ---- stunt scoring and records ------------------------------------------------------------------

namespace {
// Distance covered in one physics step (and in one frame where a frame counts it).
float stepMetres(float speed) { return speed * 0.005f; }
}  // namespace

// All stunt payments go through here, so the saved balance, the round total and the label stay in
// step. Popups take no argument, so callers put amounts or counts on the bikespawn component
// beforehand.
void BikeControl::pay(int n, void (bikespawn::*popup)()) {
    coins = addCoins(n);
    roundcoins += n;
    if (cointext) setText(*cointext, eng::plainDecimal(static_cast<long long>(coins)));
    // A popup that fails (no template in the scene) is logged; the stunt is paid and ends anyway,
    // or it would be paid again in every following step.
    if (popup)
        if (bikespawn* b = popups()) world().guarded(*b, "popup", [&] { (b->*popup)(); });
    if (paymentListener) paymentListener(n);
}

bikespawn* BikeControl::popups() {
    eng::GameObject* o = bikespawnObject ? bikespawnObject.get() : world().tryFind("bikespawn");
    return o ? o->tryComponent<bikespawn>() : nullptr;
}

void BikeControl::playEffect(const char* operation) {
    eng::GameObject* player = sound1 ? sound1.get() : world().tryFind("sound1");
    if (player) world().sendMessage(*player, operation);
}

bool BikeControl::wheelGrounded(int index) const {
    // A wheel without a collider counts as off the ground.
    const eng::WheelCollider* c = wheels[static_cast<std::size_t>(index)].collider.get();
    return c && c->isGrounded();
}

void BikeControl::setTrickPanel(bool on, bool withChild7) {
    if (!stuntparentnew) return;
    eng::Transform& panel = stuntparentnew->transform();
    // Children 0 to 5 go together and child 7 on request. Child 6 is not touched, so its state
    // belongs to other code.
    for (int i = 0; i <= 5; ++i)
        if (eng::Transform* c = panel.tryChild(i)) c->gameObject().setActive(on);
    if (withChild7)
        if (eng::Transform* c = panel.tryChild(7)) c->gameObject().setActive(on);
}

void BikeControl::setFrontBrakeButton(bool on) {
    if (etujarruparent)
        if (eng::Transform* c = etujarruparent->transform().tryChild(0)) c->gameObject().setActive(on);
}

// The on-screen front-brake button keeps the brake held when a wheelie ends. The game has no
// button component that reports being held yet, so it never is.
bool BikeControl::frontBrakeHeld() const { return false; }

void BikeControl::riderAnimatorOn() {
    eng::GameObject* rider = playerr ? playerr.get() : nullptr;
    if (!rider) return;   // before the set-up routine there is no rider to wake
    if (auto* animator = rider->tryComponent<eng::Animator>()) animator->enabled = true;
}

bool BikeControl::stuntTextStillShown() const {
    if (!currentwheelie) return true;
    const std::string* t = shownText(*currentwheelie);
    // Compares with the text really on the label, so the cache notices when something else has
    // written there. A missing label counts as unchanged.
    return !t || *t == shownStuntText_;
}

void BikeControl::showStuntText(StuntText kind, float metres) {
    if (!currentwheelie) return;
    const long long whole = eng::roundHalfAway(static_cast<double>(metres));
    const int multiplier = kind == StuntText::Drift ? driftauskerroin : 0;
    // Skips building the text while kind, whole metres and multiplier are the same: 12.3 to 12.4
    // changes nothing, 12.5 rounds to 13 and is written.
    if (kind == shownStuntKind_ && whole == shownStuntWhole_ && multiplier == shownStuntMultiplier_ &&
        stuntTextStillShown())
        return;
    std::string text;
    switch (kind) {
        case StuntText::Wheelie: text = "Wheelie : "; break;
        case StuntText::TailScratch: text = "Tail scratch : "; break;
        case StuntText::Endo: text = "Endo : "; break;
        default:
            text = "Drifting! ";
            // The multiplier appears from 2 on, so a drift at 3 begins with "Drifting! 3X :".
            if (multiplier > 1) {
                text += eng::plainDecimal(static_cast<long long>(multiplier));
                text += "X :";
            }
            break;
    }
    text += eng::formatHash(static_cast<double>(metres));
    text += kind == StuntText::Drift ? " M." : " Meters.";
    setText(*currentwheelie, text);
    shownStuntKind_ = kind;
    shownStuntWhole_ = whole;
    shownStuntMultiplier_ = multiplier;
    shownStuntText_ = std::move(text);
}

void BikeControl::clearStuntText() {
    if (!currentwheelie) return;
    // Keeps the label from being written in each step on the ground, yet still clears a text that
    // other code put there.
    if (shownStuntKind_ == StuntText::Empty && stuntTextStillShown()) return;
    setText(*currentwheelie, "");
    shownStuntKind_ = StuntText::Empty;
    shownStuntText_.clear();
}

// A stunt longer than a record: the preference and the record held here move together. The
// field is the one later stunts are compared with, so leaving it at the value read at start
// would let a second, shorter stunt of the same ride write itself over the saved record.
void BikeControl::beatRecord(const char* key, float metres, float& record) {
    if (!(metres > record)) return;
    record = metres;
    prefs().setFloat(key, metres);
    playEffect("soitaennatys");
}

// Item 8: drift points and metres while the rear is loose, then the donut count.
void BikeControl::driftPointsAndDonuts() {
    if (suttaa != 1) return;
    // Two totals run side by side: metres for the text and the record, and points for the payment.
    // Points grow by a tenth of the multiplier per step, so at 3 a step adds 0.3, and they stop at
    // 50000.
    suttauslaskuri2 += stepMetres(speed);
    if (suttauslaskuri < 50000.0f) suttauslaskuri += static_cast<float>(driftauskerroin) * 0.1f;
    donuts();
}

// A donut is a full turn from the heading at which it began: half a turn beyond 177 degrees
// arms it, a second half completes it.
void BikeControl::donuts() {
    const float heading = transform().localEulerAngles().y;
    if (donitsialotettu == 0) {
        donitsialotettu = 1;
        alkudonitsisuunta = heading;
    }
    if (pyoriiok == 0) {
        // Starting at heading 10, the first half is reached at 188, a difference of 178. That
        // heading becomes the new start, and the second half is complete at 6, again 178 away.
        if (std::fabs(eng::deltaAngle(alkudonitsisuunta, heading)) > 177.0f) {
            pyoriiok = 1;
            alkudonitsisuunta = heading;
        }
    } else if (std::fabs(eng::deltaAngle(alkudonitsisuunta, heading)) > 177.0f) {
        // Clearing the start flag lets the next call take a new start heading, so donuts can
        // follow each other within one drift.
        donitsialotettu = 0;
        pyoriiok = 0;
        ++donitsit;
        if (donitsit == 1) {
            pay(100, &bikespawn::spawncoinsdonitsi);
        } else {
            if (bikespawn* b = popups()) b->donitsit = donitsit;
            pay(100, &bikespawn::spawncoinsdonitsi2);
        }
    }
}

// Item 13: a wheelie steep enough to scrape the tail pays ten coins a metre when it comes down.
void BikeControl::tailScratch() {
    if (Wheelie > 80.0f) {
        playEffect("soitalicence2");
        tailtoground = 1;
        mytimetail += stepMetres(speed);
        showStuntText(StuntText::TailScratch, mytimetail);
    } else if (tailtoground == 1) {
        tailtoground = 0;
        // A scrape of 12.34 metres gives 123 coins. The amount goes to the popup first and then to
        // pay.
        const int earned = eng::roundHalfEvenInt(mytimetail * 10.0f);
        if (bikespawn* b = popups()) b->coins = static_cast<float>(earned);
        pay(earned, &bikespawn::spawnstuntcoins5);
        // Cleared after it has been paid; tailtoground was cleared before, so the payment is made
        // once per scrape.
        mytimetail = 0.0f;
    }
}

// Item 15: wheelie metres while the front is up; payment and records when it comes down.
void BikeControl::wheelieDistanceAndEnd() {
    if (Wheelie > 10.0f) {
        // Marks a wheelie that still has to be paid, which the part below does once the front is
        // down.
        eturengasoliylhaal = 1;
        mytime += stepMetres(speed);
        // A wheelie refills the nitro slowly, 0.1 per step up to the full 300, so ten steps give
        // back one step of burning.
        if (nitroon == 1 && nosmaara < 300.0f) nosmaara += 0.1f;
        if (tailtoground != 1) showStuntText(StuntText::Wheelie, mytime);
        if (stunt != 1 && Wheelie > 30.0f) setTrickPanel(true, true);
        return;
    }
    if (stunt != 1) {
        if (!crash) riderAnimatorOn();
        // The label is shared with the drift text, so it is left alone while a drift runs or waits
        // for its end.
        if (suttaa == 0 && suttas == 0 && !shift2) clearStuntText();
    }
    // Waits for a trick pose to end, so a wheelie with tricks in it is paid as one.
    if (eturengasoliylhaal == 1 && stunt != 1 && mytime < 500000.0f) {
        eturengasoliylhaal = 0;
        howmanytrick = 0;
        playEffect("soitarengas");
        if (stuntparent)
            if (eng::Transform* c = stuntparent->transform().tryChild(0)) c->gameObject().setActive(false);
        setTrickPanel(false, false);
        // 100 metres give 390 coins and add 0.1 to the total, which is kept in thousands of
        // metres.
        const float earned = mytime * 3.9f;
        if (bikespawn* b = popups()) b->coins = earned;
        totalwheelies += mytime * 0.001f;
        prefs().setFloat("totalwheelies", totalwheelies);
        pay(eng::roundHalfEvenInt(earned), &bikespawn::spawncoins);
        beatRecord("dailyrecord", mytime, mydailyrecord);
        beatRecord("myrecord", mytime, myrecord);
        // Reset after payment and records have used it.
        mytime = 0.0f;
        if (suttaa == 0 && suttas == 0) {
            setFrontBrakeButton(false);
            if (!frontBrakeHeld()) accelBack = 0.0f;
        }
    }
    if (wheelGrounded(0) && wheelGrounded(1)) stunt = 0;   // a trick pose ends on the ground
}

// Item 22: metres on the front wheel alone, the endo's payment when the rear comes down, and
// the landing that pays the flips of a jump.
void BikeControl::endoAndLanding() {
    const bool front = wheelGrounded(0);
    const bool rear = wheelGrounded(1);
    // Wheelie has to be exactly 0, so the front on the ground with the rear up is a real endo. The
    // nitro comes back twice as fast as in a wheelie.
    if (front && !rear && Wheelie == 0.0f) {
        mytime2 += stepMetres(speed);
        if (nitroon == 1 && nosmaara < 300.0f) nosmaara += 0.2f;
        if (stunt != 1) setTrickPanel(true, true);
        // A rear wheel that hops for a short way is not an endo; text and payment begin above 5
        // metres.
        if (mytime2 > 5.0f) {
            takaengasoliylhaal = 1;
            showStuntText(StuntText::Endo, mytime2);
        }
    }
    if (!(front && rear)) return;
    if (takaengasoliylhaal == 1) {
        takaengasoliylhaal = 0;
        if (stuntparent)
            if (eng::Transform* c = stuntparent->transform().tryChild(0)) c->gameObject().setActive(false);
        setTrickPanel(false, true);
        clearStuntText();
        if (stunt != 1) {
            // 20 metres give 278 coins. Distance and record are settled here together, and a trick
            // pose still running leaves them for later.
            const int earned = eng::roundHalfEvenInt(mytime2 * 13.9f);
            if (bikespawn* b = popups()) b->coins = static_cast<float>(earned);
            pay(earned, &bikespawn::spawncoins);
            beatRecord("myrecord2", mytime2, myrecord2);
            mytime2 = 0.0f;
        }
        // Flips made in the same jump are not lost: they are still counted and get paid in the
        // next step with both wheels down.
        return;
    }
    // Both wheels are down, so the jump is over. One flip pays 200, three pay 600, and the
    // counters are cleared for the next jump.
    ilmalaskurii = 0.0f;
    if (flips == 1) {
        pay(200, &bikespawn::spawncoinsvoltti);
    } else if (flips >= 2) {
        if (bikespawn* b = popups()) b->flips = flips;
        pay(flips * 200, &bikespawn::spawncoinsvoltti2);
    }
    // The total moves only by the flips landed; a landing without any leaves the saved value
    // as it is rather than writing it back every step on the ground.
    fliprecord = prefs().getInt("fliprecord") + flips;
    if (flips != 0) prefs().setInt("fliprecord", fliprecord);
    rotatearvo = 0;
    flips = 0;
}

// Inside the wheel loop, for a wheel on the ground: start, hold and end of a drift.
void BikeControl::wheelDrift(int index, WheelComponent& w) {
    const bool rear = index == 1;
    eng::GameObject* effect = Particle[static_cast<std::size_t>(index)].get();
    // Too slow for a drift. The flag goes off, and if the lean-forward rule below does not set it
    // again, this same call ends in driftEnd.
    if (speed < 10.0f) suttaa = 0;
    if (shift2 && speed > 4.0f && speed < 100.0f && accelFwd > 0.0f && Wheelie < 10.0f) {
        suttaa = 1;
        Wheelie = 0.0f;
    }
    if (speed > 4.0f && speed < 100.0f && accelFwd > 0.0f && suttaa == 1) suttauslopetuslaskuri = 0.0f;
    if (suttaa == 1 && accelFwd < 0.1f) {
        // Off the throttle the drift runs out; holding the brake keeps it going.
        if (accelBack == 0.0f) suttauslopetuslaskuri += 1.0f;
        slip = 0.9f;
        if (suttauslopetuslaskuri > 40.0f) {
            suttaa = 0;
            suttauslopetuslaskuri = 0.0f;
        }
    }
    if (suttaa == 1) {
        // Remembers that a drift has taken place, so that driftEnd runs once after suttaa has gone
        // off.
        suttas = 1;
        if (effect)
            if (auto* sound = effect->tryComponent<eng::AudioSource>()) {
                sound->volume = 0.5f;
                if (!sound->isPlaying()) sound->play();
            }
        if (mopo == bikeQuad && !rear) {
            if (effect) setEmission(*effect, true);
            setSkidmarks(w, true);
        }
        // The front wheel is done here. Text, turning force and multiplier belong to the rear, so
        // they are handled once per step.
        if (!rear) return;
        showStuntText(StuntText::Drift, suttauslaskuri2);
        if (effect) setEmission(*effect, true);
        setFrontBrakeButton(true);
        if (shadow == 1 || shadow == 3) setSkidmarks(w, true);
        if (std::fabs(kallistusarvo) > 0.4f) {
            if (myRigidbody) myRigidbody->addRelativeTorque(Vec3(0.0f, kallistusarvo * 10000.0f, 0.0f));
            // A hard tilt to the left raises the multiplier once; a hard tilt right arms it again.
            if (kallistusarvo < -0.4f && kallistukunnol == 0) {
                // At most 5, and each rise needs a hard tilt to the right before the next one to
                // the left, so holding one side does not raise it further.
                if (driftauskerroin < 5) ++driftauskerroin;
                kallistukunnol = 1;
            } else if (kallistusarvo > 0.4f) {
                kallistukunnol = 0;
            }
        }
        // Used by part 4 of the next step, where dividing by nearly 2 about halves the grip. It is
        // written in each drift step because the slip moves back towards 1 otherwise.
        slip = 2.0f;
    } else if (suttas == 1) {
        driftEnd();
    }
}

void BikeControl::driftEnd() {
    driftausaika = 0.0f;
    driftauskerroin = 1;
    donitsialotettu = 0;
    pyoriiok = 0;
    // Adds this drift's donuts to the saved total before the counter is cleared.
    donutsrecord = prefs().getInt("donutsrecord") + donitsit;
    prefs().setInt("donutsrecord", donutsrecord);
    donitsit = 0;
    clearStuntText();
    // Closes the drift. Without it the caller would end and pay it again in the next contact.
    suttas = 0;
    if (eng::GameObject* rider = playerr ? playerr.get() : world().tryFind("Player"))
        world().sendMessage(*rider, "eidriftaa");
    slip = 0.5f;
    // Paid from the points and not from the metres: 12.5 points give 50 coins, so a high
    // multiplier earns more over the same distance.
    const float earned = suttauslaskuri * 4.0f;
    if (Wheelie < 10.0f) setFrontBrakeButton(false);
    accelBack = 0.0f;
    if (bikespawn* b = popups()) b->coins = earned;
    pay(eng::roundHalfEvenInt(earned), &bikespawn::spawncoins);
    if (suttauslaskuri2 > static_cast<float>(driftausmeterrecord)) {
        driftausmeterrecord = eng::roundHalfEvenInt(suttauslaskuri2);
        prefs().setInt("driftmeter", driftausmeterrecord);
        playEffect("soitaennatys");
    }
    // Both totals are cleared last, after the payment and the record have used them.
    suttauslaskuri = 0.0f;
    suttauslaskuri2 = 0.0f;
}

// In ShiftUp, manual box, from a forward gear with the front up.
void BikeControl::wheelieUpshiftBonus() {
    pay(100, &bikespawn::spawnshiftcoins);
    // The shift costs 10 degrees, from 45 down to 35, so the front has room to climb in the new
    // gear. Between 10 and 30 it is left alone, or it might come down.
    if (Wheelie > 30.0f) Wheelie -= 10.0f;
}

void BikeControl::lahellanyt() {
    // Each call that arrives with enough speed and a raised front pays 200; other calls are
    // ignored without a sound.
    if (!(speed > 100.0f && Wheelie > 20.0f)) return;
    if (bikespawn* b = popups()) b->coins = 200.0f;
    pay(200, &bikespawn::spawncoinswheelie);
}

// Frame step 2: an endo that left the ground keeps counting in the air.
void BikeControl::endoDistanceInAir() {
    // With a wheel on the ground the physics step does the counting, so the same metres are not
    // added here.
    if (takaengasoliylhaal != 1 || wheelGrounded(0) || wheelGrounded(1)) return;
    if (!(world().time().deltaTime > 0.0f)) return;   // a paused frame counts nothing
    mytime2 += stepMetres(speed);
    showStuntText(StuntText::Endo, mytime2);
}

// Frame step 4, in the air after ten frames of leaning back: a flip is counted each time the
// nose passes just beyond straight up, and re-armed once the bike is level again.
void BikeControl::detectFlips() {
    const float pitch = transform().localEulerAngles().x;
    // The window of 10 degrees is crossed over several frames, so readyforflip lets one of them
    // count.
    if (pitch > 270.0f && pitch < 280.0f && readyforflip == 1) {
        readyforflip = 0;
        ++flips;
        // From the second flip on a popup appears while still in the air. The coins follow on
        // landing, in endoAndLanding.
        if (flips >= 2) {
            if (bikespawn* b = popups()) {
                b->flips = flips;
                world().guarded(*b, "spawncoinsvoltti3", [&] { b->spawncoinsvoltti3(); });
            }
            playEffect("soitaennatys");
        }
    }
    // Level means from 5 degrees on one side of zero to 20 on the other, so rocking near the top
    // cannot count a second flip.
    if (pitch > 355.0f || pitch < 20.0f) readyforflip = 1;
}

// Frame step 16: the fastest speed of a steep wheelie, in whole numbers with halves up.
void BikeControl::fastestWheelieSpeed() {
    // Checked per frame against the saved whole number, and a wheelie of 30 or less does not
    // count.
    if (!(speed > static_cast<float>(fastestspeed) && Wheelie > 30.0f)) return;
    const int fastest = static_cast<int>(eng::roundHalfAway(static_cast<double>(speed)));
    if (fastest == fastestspeed) return;   // 120.3 after 120: nothing new to save
    fastestspeed = fastest;
    prefs().setInt("fastest", fastestspeed);
}

}  // namespace kaasu

namespace kaasu {

// Messages reach the bike by the names listed here: start sends "findparts2" to itself, and the
// camera sends "createstunt" and "createstuntnew". A name changed here has to be changed at its
// senders too.
void registerBikeControl() {
    auto& r = eng::Registry::instance();
    r.record<WheelSetting>().field("Radius", &WheelSetting::Radius).field("Weight", &WheelSetting::Weight)
        .field("Distance", &WheelSetting::Distance);
    r.record<ConnectWheel>().field("wheelFront", &ConnectWheel::wheelFront).field("wheelBack", &ConnectWheel::wheelBack)
        .field("AxleFront", &ConnectWheel::AxleFront).field("AxleBack", &ConnectWheel::AxleBack);
    r.record<BikeWheels>().field("wheels", &BikeWheels::wheels).field("setting", &BikeWheels::setting);
    r.record<BikeLights>().field("brakeLights", &BikeLights::brakeLights);
    r.record<BikeSounds>().field("IdleEngine", &BikeSounds::IdleEngine).field("LowEngine", &BikeSounds::LowEngine)
        .field("HighEngine", &BikeSounds::HighEngine).field("lowCrash", &BikeSounds::lowCrash)
        .field("nitro", &BikeSounds::nitro).field("switchGear", &BikeSounds::switchGear);
    r.record<BikeParticles>().field("brakeParticlePrefab", &BikeParticles::brakeParticlePrefab)
        .field("shiftParticle1", &BikeParticles::shiftParticle1).field("shiftParticle2", &BikeParticles::shiftParticle2);
    r.record<HitGround>().field("tag", &HitGround::tag).field("grounded", &HitGround::grounded)
        .field("brakeSound", &HitGround::brakeSound).field("groundSound", &HitGround::groundSound)
        .field("brakeColor", &HitGround::brakeColor);
    r.record<BikeSetting>().field("showNormalGizmos", &BikeSetting::showNormalGizmos)
        .field("hitGround", &BikeSetting::hitGround).field("bikerMan", &BikeSetting::bikerMan)
        .field("cameraSwitchView", &BikeSetting::cameraSwitchView).field("MainBody", &BikeSetting::MainBody)
        .field("bikeSteer", &BikeSetting::bikeSteer).field("maxWheelie", &BikeSetting::maxWheelie)
        .field("speedWheelie", &BikeSetting::speedWheelie).field("slipBrake", &BikeSetting::slipBrake)
        .field("springs", &BikeSetting::springs).field("dampers", &BikeSetting::dampers)
        .field("bikePower", &BikeSetting::bikePower).field("shiftPower", &BikeSetting::shiftPower)
        .field("brakePower", &BikeSetting::brakePower).field("shiftCentre", &BikeSetting::shiftCentre)
        .field("maxSteerAngle", &BikeSetting::maxSteerAngle).field("maxTurn", &BikeSetting::maxTurn)
        .field("shiftDownRPM", &BikeSetting::shiftDownRPM).field("shiftUpRPM", &BikeSetting::shiftUpRPM)
        .field("idleRPM", &BikeSetting::idleRPM).field("stiffness", &BikeSetting::stiffness)
        .field("automaticGear", &BikeSetting::automaticGear).field("gears", &BikeSetting::gears)
        .field("LimitBackwardSpeed", &BikeSetting::LimitBackwardSpeed)
        .field("LimitForwardSpeed", &BikeSetting::LimitForwardSpeed);
    r.component<BikeControl>("BikeControl")
        .field("bikeWheels", &BikeControl::bikeWheels)
        .field("bikeLights", &BikeControl::bikeLights)
        .field("bikeSounds", &BikeControl::bikeSounds)
        .field("bikeParticles", &BikeControl::bikeParticles)
        .field("bikeSetting", &BikeControl::bikeSetting)
        .field("omastiffness", &BikeControl::omastiffness)
        .field("efficiencyTableStep", &BikeControl::efficiencyTableStep)
        .field("lighton", &BikeControl::lighton)
        .field("lightoff", &BikeControl::lightoff)
        .field("landingtext", &BikeControl::landingtext)
        .operation("laskearvoo", &BikeControl::laskearvoo)
        .operation("laskejatko", &BikeControl::laskejatko)
        .operation("savetaodo", &BikeControl::savetaodo)
        .operation("ShiftUp", &BikeControl::ShiftUp)
        .operation("ShiftDown", &BikeControl::ShiftDown)
        .operation("paukkuu", &BikeControl::paukkuu)
        .operation("lahellanyt", &BikeControl::lahellanyt)
        .operation("createstunt", &BikeControl::createstunt)
        .operation("createstuntnew", &BikeControl::createstuntnew)
        .operation("tekiuuenstuntin", &BikeControl::tekiuuenstuntin)
        .operation("teetestitemppu", &BikeControl::teetestitemppu)
        .operation("createstunt2", &BikeControl::createstunt2)
        .routine("findparts2", &BikeControl::findparts2)
        .routine("findparts", &BikeControl::findparts)
        .routine("cleartext", &BikeControl::cleartext);
}

}  // namespace kaasu
