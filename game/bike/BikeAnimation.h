#pragma once
// BikeAnimation: the rider on the object "Player" of every bike model. While the bike is ridden
// it seats the rider on the bike every frame, feeds the rider's animator with speed, lean and
// ground contact and puts hands and feet on the grips and footrests by inverse kinematics. On a
// crash (`kaatuunytt`, "the rider falls") it turns the rider into a ragdoll thrown along the
// camera's view, shows how far it flew and seats it again after `RestTime`. It also pauses the
// ride on the back key, and it ends the ride: once per rider it saves the odometer, silences the
// engine, shows the in-ride menu and pays the finish reward of a finished level or lap.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ik_goal.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class World;
class Animator;
class AudioSource;
class Collider;
class RigidBody;
}  // namespace eng

namespace kaasu {

class BikeControl;

// The four IK targets; each may be empty.
struct IKPointsClass {
    static constexpr bool isRecord = true;
    eng::Ref<eng::GameObject> rightHand;
    eng::Ref<eng::GameObject> leftHand;
    eng::Ref<eng::GameObject> rightFoot;
    eng::Ref<eng::GameObject> leftFoot;
};

class BikeAnimation : public eng::Component, public eng::AnimatorIKListener {
public:
    // How a ride ended, written by the caller before kaatuunytt: 0 a plain fall, 1 a finished
    // level, 2 a finished lap, 3 a finished level with the bigger reward.
    enum RideEnd : int { plainFall = 0, levelDone = 1, lapDone = 2, levelDoneBig = 3 };

    eng::Ref<eng::Animator> animator;      // the rider's, taken from `player` at creation
    bool ikActive = false;                 // scene: hands and feet on their targets
    float RestTime = 5.0f;                 // seconds from a crash until the rider sits again
    IKPointsClass IKPoints;                // scene
    eng::Ref<eng::GameObject> myBike;      // scene: the bike root (BikeControl, rigid body)
    eng::Ref<eng::GameObject> player;      // scene: the rider model, holding the ragdoll's bodies
    eng::Ref<eng::GameObject> eventPoint;  // scene: origin and direction of the head-on probe
    eng::Ref<eng::AudioSource> crashSound; // scene: played on a plain crash
    eng::Ref<eng::RigidBody> bikeRigidbody;   // taken from myBike at creation
    eng::Ref<BikeControl> BikeScript;         // taken from myBike at creation
    eng::Vec3 myPosition{0.0f};               // the seat pose: player's local pose at creation
    eng::Quat myRotation = eng::identityRotation();
    float timer = 0.0f;          // rest countdown, s; 0 while riding
    float steer = 0.0f;          // lean given to the animator
    float speed = 0.0f;          // signed speed given to the animator
    float groundedTime = 0.0f;   // hold time of the ground contact
    bool grounded = true;        // ground contact given to the animator
    int time = 0;                // 1 once the end of the ride has been handled
    int kaatui = 0;              // "fell": 1 after the end of the ride, the fly distance shows
    float mitta = 0.1f;          // "measure": length of the head-on probe, m
    int drifting = 0;            // 1 while a drift pose shows: "grounded" is left alone
    int isgoal = 0;              // how the ride ends (RideEnd)
    int coins = 0;               // the balance after the last finish payment
    int siirra = 1;              // "move": 1 = on map 1 the respawn point follows the fall

    void awake() override;
    void update() override;
    void onAnimatorIK(eng::Animator& a) override;

    // Operations.
    void kaatuunytt();                  // the crash: any number of calls, one end of the ride
    void maaliin1();                    // "to the finish": a finished level
    void maaliin3();                    // a finished level with the bigger reward
    void katumieskaatuu();              // the end of the ride, once per rider
    void DisableRagdoll(bool active);   // true: ragdoll on (bodies dynamic, colliders on); false: off
    void driftaany();                   // "drifts now": the drift pose
    void eidriftaa();                   // "drifts no more"

    // Called each time a seated rider is thrown off (the ride report listens here).
    std::function<void()> fallListener;

    // Coins paid for a finished ride of kind `kind` on map `maa` (0 for kinds without a reward).
    static int finishReward(int kind, int maa);
    // On map 1 the minimap marks where the bike was when the ride stopped (or hit an obstacle).
    static void checkMinimap(eng::World& w);

private:
    // Frame steps, in order.
    void backKeyPause();
    void flyDistance();
    void headOnProbe();
    void seatRider();
    void animatorParameters(float dt);

    void payFinish(int kind);
    void throwOff(eng::Transform& rider);   // off the seat, with the fall listener told
    eng::RigidBody* ragdollRoot() const;
    void makeRiderHeavy(eng::RigidBody& root);
    // Objects some maps lack (police cars, spawned props): a missing one is fine.
    static void muteIfThere(eng::World& w, std::string_view name);
    static void showMenu(eng::World& w);   // the in-ride menu "gamemenu", shown at (0, 0, 0)

    // The rigid bodies and colliders under `player`, gathered once (the switch runs every frame).
    void gatherRagdollParts();
    bool ragdollPartsGone() const;
    std::vector<eng::Ref<eng::RigidBody>> bodies_;
    std::vector<eng::Ref<eng::Collider>> colliders_;
    eng::Ref<eng::GameObject> gatheredFor_;
    long long shownFlyMetres_ = -1;           // the whole metres "current wheelie" was last given
    std::string flyText_;
};

void registerBikeAnimation();

}  // namespace kaasu
