#pragma once
// walker: the people and animals of the riding maps, one design for five classes (walkers.h):
// the pedestrian `kavelija`, the walking cat `kissakavelija`, the cyclist `polkija`, the standing
// cat `seisovakissa` and the standing pig `seisovapossu`. What differs between them is a row of
// the class table (WalkerClass); the behaviour is this one.
//
// A walker sleeps while the bike is far away; every 3 s (`checkifgo`, first after 1 s) it measures
// the straight-line distance to the bike "mopo" and wakes or sleeps by its class's wake distance.
// Awake, it tests every frame whether the bike has come within its knock-over distance, and then
// `touchme` replaces it with its ragdoll `rigidbodyhahmo`, plays its sound on "sound1" and pays
// the bowling reward through "bikespawn". Walkers carry the tag "seisoja": every spawn of the bike
// sends them "findparts2", and for the next second they ignore the bike, then find the new one.
// Sleeping walkers only test two flags a frame, and their animation is off.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace kaasu {

struct WalkerClass {
    enum class Sound { Cheer, Cat, Pig };
    const char* name;
    float stepMetres;        // along its own forward axis in every physics step while awake
    float wakeDistance;      // awake at a check when the bike is nearer than this
    bool removedWhenFar;     // a check that finds the bike too far removes the walker for good
    bool facesBike;          // turns to the bike when it wakes
    bool usesAnimator;       // its animation is the skeletal animator, not the clip player
    bool pigClipSpeed;       // sets its clip's speed from `randomsika` at each wake
    float knockDistance;     // knocked over when the bike is nearer than this
    Sound sound;
    float ragdollBack;       // the ragdoll lies this many forward axes behind it, 1 m up
};

class walker : public eng::Component {
public:
    eng::Ref<eng::GameObject> mopo;
    int ready = 0;
    int ready2 = 1;
    float distancee = 0.0f;
    int touched = 0;
    eng::Ref<eng::GameObject> rigidbodyhahmo;
    int randomsika = 0;   // the pig: 0 plays its clip at the slow speed, anything else at the fast

    const WalkerClass& walkerClass() const { return *class_; }

    void start() override;
    void update() override;
    void fixedUpdate() override;

    eng::Routine findparts();
    eng::Routine findparts2();
    void checkifgo();
    void touchme();

    // The clip the pig's speed is set on.
    static constexpr const char* pigClip = "C4D Animation Take";

protected:
    explicit walker(const WalkerClass& c) : class_(&c) {}
    walker(const walker& other) = default;

private:
    // The distance to the bike, stored in `distancee`; false when there is no bike to measure.
    bool measure();
    void setAnimation(bool on);
    void wake();
    void placeRagdoll();

    const WalkerClass* class_;
};

// Registers the five classes under their names.
void registerWalkers();

}  // namespace kaasu
