/*
 * Works out a bike's ride ratings without its card and puts them where the ride reads them.
 * handOverRide() picks the bike from the preference "mopo", writeRideRatings() computes from the
 * table row and the saved set-up, and saveRideRatings() does the storing, which the card shares.
 */
#include "game/garage/ride_handover.h"

#include <string>

#include "content/generators/bike_table.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/garage/performance_model.h"
#include "game/garage/saved_tuning.h"

namespace kaasu {

void saveRideRatings(const RideRatings& r) {
    auto& prefs = eng::Preferences::instance();
    prefs.setInt("arvospeed", r.totalspeed);
    prefs.setInt("arvoacc", r.totalacc);
    prefs.setInt("arvowheelie", r.totalwheelie);
    prefs.setInt("arvogrip", r.totalgrip);
    prefs.setInt("arvobraking", r.totalbraking);
}

void writeRideRatings(int bike) {
    auto& prefs = eng::Preferences::instance();
    const BikeRow& row = bikeRow(bike);
    const std::string b = std::to_string(bike);
    const SavedAmounts amounts = savedTuningAmounts(bike);
    // The row's card values must stand in the order speed, acc, wheelie, grip, braking, turning,
    // stability.
    const BaseRatings base{row.card[0], row.card[1], row.card[2], row.card[3], row.card[4], row.card[5], row.card[6]};
    const RideRatings r = computeRideRatings(base, savedPartVariants(bike), {amounts.wheel, amounts.camshaft, amounts.air});
    saveRideRatings(r);
    // A stored 0 counts as set and is kept.
    if (!prefs.hasKey(b + "nitroamount")) prefs.setFloat(b + "nitroamount", 1.0f);
}

void handOverRide(eng::World& world) {
    // Outside the garage the ride keeps the ratings it was given.
    if (!world.tryFind("renderplace")) return;
    writeRideRatings(eng::Preferences::instance().getInt("mopo"));
}

}  // namespace kaasu
