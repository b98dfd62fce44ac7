#pragma once
// The ratings the garage hands to a ride: the five ride ratings of a bike's card (base ratings
// shifted by its saved part variants and scaled by its saved tuning), written to the preferences
// the bike controller reads when it starts (`arvospeed`, `arvoacc`, `arvowheelie`, `arvogrip`,
// `arvobraking`), and a full nitro nozzle for a bike that has never set one. A ride started
// without them would have a bike with no top speed and no power.
namespace kaasu {

struct RideRatings;

// The bike's ratings from its table row and its saved parts and tuning (the card's computation
// without a card), saved as below.
void writeRideRatings(int bike);
// The five ratings the ride reads, saved from a computed card.
void saveRideRatings(const RideRatings& ratings);

}  // namespace kaasu
