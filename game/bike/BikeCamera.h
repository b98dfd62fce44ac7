#pragma once
// BikeCamera: the ride camera on "Main Camera". It follows the bike "mopo" in one of five views
// (saved in the preference `Switch`), with a look-back toggle, and drives the dashboard every
// frame: speed text, gear text, tachometer needle, the bike's own 3D needle and 3D gear text, and
// the cockpit's digital speed. The bike is replaced on every restart, so the camera binds to it
// by name two seconds after each spawn, when the ride set-up sends it "findparts2".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace eng {
class RigidBody;
class UiImage;
class UiText;
}  // namespace eng

namespace kaasu {

class BikeControl;

// The dashboard widgets on the canvas, set in the scene.
struct BikeUIClass {
    static constexpr bool isRecord = true;
    eng::Ref<eng::UiImage> tachometerNeedle;
    eng::Ref<eng::UiImage> barShiftGUI;   // kept for content; nothing writes it
    eng::Ref<eng::UiText> speedText;
    eng::Ref<eng::UiText> GearText;
};

class BikeCamera : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;          // the bike root "mopo"; nothing moves while it is empty
    eng::Ref<eng::GameObject> BikerMan;        // rider anchor of the bike
    float smooth = 0.3f;                       // smoothing time of the chase heading, s
    float distance = 5.0f;                     // chase distance
    float height = 1.0f;                       // chase height above the bike's origin
    float Angle = 20.0f;                       // chase pitch, degrees
    std::vector<eng::Ref<eng::GameObject>> cameraSwitchView;   // the bike model's view points
    BikeUIClass BikeUI;
    std::uint32_t lineOfSightMask = 0;         // layers whose geometry shortens the chase distance
    float yVelocity = 0.0f;                    // smoothing state of the chase heading
    int Switch = 0;                            // current view 0..4
    int gearst = 0;                            // gear slot shown
    float thisAngle = -150.0f;                 // tachometer angle, degrees
    float restTime = 0.0f;                     // reset button cooldown, s
    eng::Vec3 direction{0.0f};                 // chase direction of the previous frame
    eng::Ref<eng::RigidBody> myRigidbody;
    int camshaftmaara = 0;                     // exhaust part level (5 = the backfiring exhaust)
    eng::Ref<BikeControl> bikeScript;
    int mopo = 0;                              // bike number: selects the tachometer scale
    eng::Ref<eng::GameObject> digispeed;       // "gaugetext": cockpit digital speed on the bike
    int ready = 0;                             // 1 once bound; the ride set-up writes 0 before every spawn
    int mirror = 0;                            // look-back toggle
    int ismails = 0;                           // 1 = speeds shown in miles
    eng::Ref<eng::GameObject> needle3d;        // "neula3d"
    eng::Ref<eng::GameObject> gaugetext2;      // "gaugetext2"
    int toimii = 0;                            // the bike has the 3D needle
    int toimii2 = 0;                           // the bike has the 3D gear text

    void start() override;
    void lateUpdate() override;

    // Operations.
    eng::Routine findparts();    // opening routine, sent to itself on start
    eng::Routine findparts2();   // binding routine, sent by the ride set-up after each spawn
    void newtarget();            // binds to "mopo" at once
    void CameraSwitch();         // next view
    void CameraSwitch2();        // look-back toggle
    void checkpauke();           // exhaust backfire when the level-5 exhaust is fitted

    // On-screen control handlers (BikeCamera_controls.cpp). Each writes one input of the bound
    // bike's controller; the buttons pass the press value on pointer down and the rest value on
    // pointer up. Without a bike some of them restart the opening routine "findparts".
    void BikeAccelForward(float amount);   // throttle: 1 held, 0 released
    void BikeAccelBack(float amount);      // brake: -1 held, 0 released
    void BikeSteer(float amount);          // steering buttons: -1 .. 1, 0 released
    void BikeHandBrake(bool on);
    void BikeShift(bool on);               // lean back held
    void BikeShift2(bool on);              // lean forward held
    void nitro(float amount);              // 1 held, 0 released
    void gearupp();
    void geardownn();
    void BikeStunt();                      // shows the trick buttons
    void BikeStuntnew(const std::string& digit);   // one trick, "0" .. "5"
    void BikeStunt2();                     // kept for old content; does nothing
    void RestBike();                       // lifts the bike upright to the camera's heading
    void openinfoo();                      // the trick information panel; pauses time and sound

    static constexpr float resetLift = 500000.0f;   // upward force of the reset, N
    static constexpr float resetCooldown = 2.0f;    // s before the next reset is allowed

    // How far the chase camera may stand from `from` along `dir`: the first hit on the layers of
    // lineOfSightMask, else `distance`.
    float AdjustLineOfSight(eng::Vec3 from, eng::Vec3 dir) const;

    // Dashboard rules, shared with the tests.
    static float tachometerAngle(int bike, float rpm);
    static std::string speedLabel(float speed, int miles);
    static std::string cockpitSpeedLabel(float speed, int miles);
    static std::string gearLabel(bool automatic, float speed, int currentGear, bool neutral);
    static bool hasNeedle3d(int bike);
    static bool hasGearText3d(int bike);
    // The stored view, read back within 0..4.
    static int storedView();

private:
    void dashboard();
    void chaseView(float dt);
    void pointViews(float dt);
    void setRiderVisible(bool on);
    void clearDigispeed();
    void bindToBike();
    void bindGauges();
    eng::GameObject* viewPoint(int index) const;
    eng::GameObject* findOnBike(std::string_view name) const;
    void rebindLater();   // no bike to drive: run the opening routine again

    // The riding controls as their buttons last set them. A press made while no bike is bound
    // (the opening seconds of a ride, after a restart) is kept here, and the next bike is handed
    // all of them as soon as it exists, so a control held since before it acts at once.
    struct HeldControls {
        float accelFwd = 0.0f;
        float accelBack = 0.0f;
        float steer = 0.0f;
        bool handBrake = false;
        bool shift = false;
        bool shift2 = false;
        float nos = 0.0f;
    };
    HeldControls held_;
    eng::Ref<eng::GameObject> handedTo_;   // the unbound bike last given held_
    void handOverHeld();
    BikeControl* heldBike();
    void applyHeld(BikeControl& b) const;
};

void registerBikeCamera();

}  // namespace kaasu
