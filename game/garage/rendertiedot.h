#pragma once
// rendertiedot: the bike card on the showroom's preview bike "mopo33". It holds the bike's name,
// price and base ratings (from its showroom template) and turns them into the ride ratings: the
// part variants of the bike's 19 slots shift them, the wheel, camshaft and air amounts scale
// them. The results go to the seven rating bars of the garage and the five ride ratings to the
// preferences the bike controller reads when a ride starts.
//
// The card loads the saved variants once, at its first computation (a new card comes with each
// preview); after that the parts shop may put previews into `paidparts`. The tuning sliders are
// set without notifying, so only the player's own change saves a tuning (else showing the next
// bike would store the last bike's slider values under its keys).
#include <array>
#include <string>

#include "engine/core/component.h"

namespace kaasu {

struct RideRatings;

class rendertiedot : public eng::Component {
public:
    // Editor values of the showroom template (defaults of a new card).
    std::string name = "Scooter 50cc";
    int prize = 100000;
    int unlocked = 0;     // set by the lock check
    int mopo = 0;
    int speed = 60;
    int acc = 50;
    int wheelie = 50;
    int grip = 100;
    int braking = 30;
    int turning = 80;
    int stability = 30;

    // Results of the last computation.
    int totalspeed = 1;
    int totalacc = 1;
    int totalwheelie = 1;
    int totalgrip = 1;
    int totalbraking = 0;
    int totalturning = 100;
    int totalstability = 100;

    // Tuning amounts, copied from the preferences at each computation (0 reads as 1).
    float nitroamount = 1.0f;
    float camshaftamount = 1.0f;
    float wheelamount = 1.0f;
    float airamount = 1.0f;

    std::array<int, 20> paidparts{};   // variant of slot s at s - 1; the last one unused
    int loadfrompre = 1;               // 1 until the first computation loaded paidparts

    // Recomputes, shows on the bars and saves. A missing slider or bar stops it where it is
    // needed: what was computed stays in the fields, nothing is saved.
    void calculatepowers3();
    void tallennastatsit();
    // The lock check: the name on the card; an open bike gets its ride and shop buttons, its
    // saved parts and its ratings; a locked one the unlock panel with the helmets found and the
    // lock over the preview.
    void checkstatus();
    // The player moved a tuning slider: its values become the bike's amounts.
    void savetunes();
    void resettunes();

private:
    void takeResults(const RideRatings& r);
};

void registerrendertiedot();

}  // namespace kaasu
