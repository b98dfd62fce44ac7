#pragma once
// The ratings the garage hands to a ride: the five ride ratings of a bike's card (base ratings
// shifted by its saved part variants and scaled by its saved tuning), written to the preferences
// the bike controller reads when it starts (`arvospeed`, `arvoacc`, `arvowheelie`, `arvogrip`,
// `arvobraking`), and a full nitro nozzle for a bike that has never set one. A ride started
// without them would have a bike with no top speed and no power.
namespace eng {
class World;
}

namespace kaasu {

struct RideRatings;

// The bike's ratings from its table row and its saved parts and tuning (the card's computation
// without a card), saved as below.
void writeRideRatings(int bike);
// A ride about to start from the garage, by whichever button: the ratings of the bike it saved
// in "mopo" (which may not be the bike on show), from that bike's own saved parts and tuning.
void handOverRide(eng::World& world);
// The five ratings the ride reads, saved from a computed card.
void saveRideRatings(const RideRatings& ratings);

}  // namespace kaasu
