#pragma once
// BikeControl: the controller of the player's bike on the object "mopo". It builds the two wheel
// colliders when created, reads the bike's stats and settings when it starts, becomes `ready`
// one second later, and in every physics step drives the wheels (drivetrain, gears, steering,
// brakes, nitro) in a fixed order into which the stunt scoring and tricks fit.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/bike/bike_records.h"
#include "game/bike/bike_rules.h"

namespace eng {
class RigidBody;
}

namespace kaasu {

class bikespawn;
struct TriggerRoute;
struct ZoneRule;

class BikeControl : public eng::Component {
public:
    // Records supplied by the bike model.
    BikeWheels bikeWheels;
    BikeLights bikeLights;
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;
    BikeSetting bikeSetting;

    // Inputs written by the controls, the pauses and the drag race.
    float accelFwd = 0.0f;        // throttle, 0 or 1
    float accelBack = 0.0f;       // brake, 0 or -1
    float steerAmount = 0.0f;     // button steering, -1..1
    bool shift = false;           // lean-back (wheelie) intent
    bool nojaataakse = false;     // lean-back button held
    bool shift2 = false;          // lean-forward button held
    bool brake2 = false;          // hand-brake button state (not read)
    float nos = 0.0f;             // 1 while the nitro button is held
    int tilting = 0;              // steering mode: 0 tilt, other buttons
    float kallistusarvo = 0.0f;   // the steering input of this step

    float speed = 0.0f;           // rigid-body speed × 2.7
    int ready = 0;                // 1 once the set-up routine has run
    bool crash = false;           // the rider has fallen
    int maalissa = 0;             // finish flag (nothing sets it)
    float Wheelie = 0.0f;         // front-wheel lift, degrees
    float wheelieoli = 0.0f;      // Wheelie kept over a pause
    int olipaussil = 0;           // was-paused flag
    float paussitimer = 0.0f;     // steps of the pause grace period
    int roundcoins = 0;           // coins earned in this ride
    int coins = 0;                // the balance as last read
    int shadow = 0;               // graphics level 0..3
    int mopo = 0;                 // bike number
    int maa = 0;                  // map number
    int jatkonmaara = 0;          // tyre-grip part level
    float omastiffness = 1.2f;    // the bike's own tyre stiffness
    int alko = 0;                 // drag-race launch flag (not read here)
    int wheeliechallenge = 0;     // set by the wheelie challenge (not read here)
    std::string lighton;          // sprite of the bike's warning lamp lit
    std::string lightoff;         // sprite of it dark (the drag race shows it at "Go!")

    bool grounded = true;
    int currentGear = 0;
    bool NeutralGear = true;
    int ismanual = 0;
    float motorRPM = 0.0f;
    float wantedRPM = 0.0f;
    float accel = 0.0f;
    bool brake = false;
    float steer = 0.0f;
    float slip = 0.0f;
    bool Backward = false;
    float curTorque = 100.0f;
    float powerShift = 100.0f;
    bool shifting = false;
    float shiftDelay = 0.0f;
    float shiftTime = 0.0f;
    float Pitch = 0.0f;
    float PitchDelay = 0.0f;
    std::array<float, 22> efficiencyTable = defaultEfficiencyTable;
    float efficiencyTableStep = 250.0f;
    float w_rotate = 0.0f;

    int acc = 50;
    int wheeliearvo = 50;
    int grip = 100;
    int arvobraking = 0;
    int speedarvo = 60;
    int kierrosuppi = 0;          // level of the engine upgrade mopo{b}rpm
    int nitroon = 0;
    float nosmaara = 100.0f;      // nitro tank, 0..300
    float nossuutin = 1.0f;       // nitro thrust factor
    int paukkui = 0;              // backfire lock
    float paukkuitimer = 0.0f;
    int hajosi = 0;               // broken-glass effect on
    float hajosilaskuri = 0.0f;
    float steer2 = 0.0f;
    float MotorRotation = 0.0f;
    float flipRotate = 0.0f;
    eng::Quat SteerRotation = eng::identityRotation();
    eng::Quat deltaRotation1 = eng::identityRotation();
    eng::Quat deltaRotation2 = eng::identityRotation();
    int keuliiteholkerroin = 1;
    int keuliinojaukselkerroin = 1;
    int keulintakerroin = 1;
    int suttaa = 0;               // drift or wheelspin on
    int suttas = 0;               // drift in progress for scoring
    int keulii = 0;
    float ilmalaskurii = 0.0f;
    int rotatearvo = 0;
    int ready2 = 0;
    float mytime = 0.0f;          // current wheelie distance, m
    float mytime2 = 0.0f;         // current endo distance, m
    float mytimetail = 0.0f;      // current tail-scratch distance, m
    int eturengasoliylhaal = 0;   // wheelie in progress
    int takaengasoliylhaal = 0;   // endo in progress
    int tailtoground = 0;         // tail scratch in progress
    float myrecord = 0.0f;
    float myrecord2 = 0.0f;
    float mydailyrecord = 0.0f;
    float totalwheelies = 0.0f;
    int fastestspeed = 0;
    int driftausmeterrecord = 0;
    float suttauslaskuri = 0.0f;
    float suttauslaskuri2 = 0.0f;
    float suttauslopetuslaskuri = 0.0f;
    int driftauskerroin = 1;
    int kallistukunnol = 0;
    float driftausaika = 0.0f;
    int luistaa = 0;              // off-street surface at more than 100 speed
    float alkudonitsisuunta = 0.0f;
    int donitsialotettu = 0;
    int pyoriiok = 0;
    int donitsit = 0;
    int donutsrecord = 0;
    int flips = 0;
    int readyforflip = 1;
    int fliprecord = 0;
    int vaihto2 = 0;              // high-speed stiffness applied
    int stunt = 0;
    int randomstunt = 0;
    int mytime4 = 0;
    int howmanytrick = 0;
    std::string temppustring;
    int laskeetemppua = 0;
    int temppukeskenlaskuri = 0;
    float odometer = 0.0f;        // km ridden on this bike

    // Scene objects the controller holds.
    eng::Ref<eng::GameObject> cointext;
    eng::Ref<eng::GameObject> nitrobutton;
    eng::Ref<eng::GameObject> nitroprosent;
    eng::Ref<eng::GameObject> sound1;
    eng::Ref<eng::GameObject> etujarruparent;
    eng::Ref<eng::GameObject> etujarrunappi;
    eng::Ref<eng::GameObject> stuntparent;
    eng::Ref<eng::GameObject> stuntparentnew;
    eng::Ref<eng::GameObject> cameraa;
    eng::Ref<eng::GameObject> currentwheelie;
    eng::Ref<eng::GameObject> bikespawnObject;   // the object "bikespawn"
    eng::Ref<eng::GameObject> takajarru;
    eng::Ref<eng::GameObject> playerr;
    std::array<eng::Ref<eng::GameObject>, 9> stuntosa;   // rider bones posed by tricks
    eng::Ref<eng::GameObject> lefthandle;
    eng::Ref<eng::GameObject> righthandle;
    eng::Ref<eng::GameObject> tuli;
    eng::Ref<eng::GameObject> odotext;
    eng::Ref<eng::GameObject> landingtext;
    eng::Ref<eng::RigidBody> myRigidbody;
    std::array<WheelComponent, 2> wheels;
    std::array<eng::Ref<eng::GameObject>, 4> Particle;

    // Lifecycle.
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

    // Contacts (BikeControl_contacts.cpp): solid touches crash and crack the screen, triggers
    // go through the entry table of contact_routes.h, and the stunt zones are checked on entry
    // and in every step inside.
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(const eng::Collider& trigger) override;
    void onTriggerStay(const eng::Collider& trigger) override;

    // Operations.
    void laskearvoo();
    void laskejatko();
    void savetaodo();
    eng::Routine findparts2();
    eng::Routine findparts();
    eng::Routine cleartext();
    void ShiftUp();
    void ShiftDown();
    void paukkuu();
    void lahellanyt();   // a traffic car passed close: the near-miss bonus in a wheelie

    // Trick combos (BikeControl_tricks.cpp), pressed on the on-screen trick panel.
    void createstunt();                                // shows the six trick buttons, a new combo
    void createstuntnew(const std::string& numbersz);  // one digit "0" .. "5" of a combo
    void tekiuuenstuntin();                            // pays the trick whose pose has ended
    void teetestitemppu(int temppua);                  // starts trick 0 .. 5 at once (developer)
    void createstunt2();                               // kept for old content; does nothing

    // One payment of n coins: the balance (the saved one plus n, so coins other payers added
    // are kept), the ride total and the coin counter; then the popup `popup` of "bikespawn",
    // whose field the caller has filled; last the payment listener.
    void pay(int n, void (bikespawn::*popup)() = nullptr);
    // Called after every payment with its amount, once its popup is up (the ride report
    // listens here). Empty on a new bike.
    std::function<void(int coins)> paymentListener;

    WheelComponent SetWheelComponent(eng::GameObject& wheel, eng::GameObject& axle, bool drive, float maxSteer,
                                     float pos_y);
    // The odometer's text: at most one decimal, rounded half away from zero, a leading 0 below 1.
    static std::string odometerText(float km);

private:
    // Steps of the physics step that the stunt, trick and contact rules fill in.
    void comboEntryTimeout();     // BikeControl_tricks.cpp
    void pauseGraceCounter();
    void brokenGlassTimer();
    void trickPose();             // BikeControl_tricks.cpp
    void driftPointsAndDonuts();
    void tailScratch();
    void wheelieCrashLimit();
    void wheelieDistanceAndEnd();
    void endoAndLanding();
    void wheelDrift(int index, WheelComponent& w);
    void obstacleTest(int index, WheelComponent& w);
    void wheelieUpshiftBonus();

    // The contact rules (BikeControl_contacts.cpp).
    void runTriggerRoute(const TriggerRoute& route, eng::GameObject& trigger);
    void stuntZoneRule(const ZoneRule& zone);
    void levelAdvance();
    eng::GameObject* cameraObject();

    // Frame rules that the stunt scoring fills in.
    void endoDistanceInAir();
    void detectFlips();
    void fastestWheelieSpeed();

    // The frame handler's steps.
    void throttleStep(float dt);
    void wheelieAndAirStep(float dt);
    void bodyPoseStep();
    void callRiderCrash();
    bool anyWheelGrounded() const;

    // Stunt scoring helpers.
    enum class StuntText : unsigned char { Unknown, Empty, Wheelie, TailScratch, Endo, Drift };
    void showStuntText(StuntText kind, float metres);
    void clearStuntText();
    bool stuntTextStillShown() const;
    void playEffect(const char* operation);
    bikespawn* popups();
    void setTrickPanel(bool on, bool withChild7);
    void setFrontBrakeButton(bool on);
    bool frontBrakeHeld() const;
    void riderAnimatorOn();
    bool wheelGrounded(int index) const;
    void driftEnd();
    void donuts();
    void beatRecord(const char* key, float metres, float& record);

    // The drivetrain steps.
    void driveAssist();
    void nitroStep();
    void steeringStep();
    void brakeFlagStep();
    void coastingStep();
    void speedAndOdometer();
    void constraintsStep();
    void automaticGearbox();
    void reverseStep();
    void wheelLoop();
    void wheelStep(int index, WheelComponent& w, float& rpmSum, int& rpmCount, bool& anyGrounded, int& airborne);
    void surfaceTable(int index, WheelComponent& w, float sidewaysSlip);
    void highSpeedStiffness();
    void engineAndTorque(float rpmSum, int rpmCount);
    void engineSound();
    void exhaustFire(bool secondFlame);
    void setCameraEffects(bool on);
    void setSkidmarks(WheelComponent& w, bool on);
    float secondsSinceLoad() const;
    int lastGearSlot() const { return static_cast<int>(bikeSetting.gears.size()) - 1; }

    // Trick helpers (BikeControl_tricks.cpp).
    void riderAnimatorOff();
    void setTrickHighlights(bool on);
    void tintTrickButtons(const int* buttons, int count, eng::Color color);
    void resetTrickButtons();
    void poseStep();
    void standOnGrips(float approach);
    void seatPelvis();
    eng::Vec3 pelvisSeated_{0.0f};   // the pelvis' place on the seat, kept while a trick lifts it
    bool pelvisLifted_ = false;

    long long shownOdometerTenth_ = -1;   // the tenth of a km the odometer text shows
    // What "current wheelie" shows: the text is rebuilt only when its kind, its whole metres or
    // the drift multiplier change, or when something else wrote over it.
    StuntText shownStuntKind_ = StuntText::Unknown;
    long long shownStuntWhole_ = 0;
    int shownStuntMultiplier_ = 0;
    std::string shownStuntText_;
};

void registerBikeControl();

}  // namespace kaasu
