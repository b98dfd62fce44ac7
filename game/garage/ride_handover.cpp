/*
 * Collects a bike's saved parts and tuning, runs them through computeRideRatings and stores the
 * result under keys that carry no bike number, so each call replaces the ratings of the previous
 * bike.
 */
#include "game/garage/ride_handover.h"

#include <array>
#include <string>

#include "content/generators/bike_table.h"
#include "engine/prefs/preferences.h"
#include "game/garage/performance_model.h"

namespace kaasu {

void writeRideRatings(int bike) {
    auto& prefs = eng::Preferences::instance();
    const BikeRow& row = bikeRow(bike);
    const std::string b = std::to_string(bike);
    // A slot never bought reads 0 and counts as the stock part (variant 1); likewise an unset
    // tuning amount is the stock 1.
    std::array<int, 20> parts{};
    // Bike 3, slot 7 is read from "3parts7". The twentieth element stays 0 and is not used by the
    // ratings.
    for (int s = 1; s <= 19; ++s) {
        const int v = prefs.getInt(b + "parts" + std::to_string(s));
        parts[static_cast<std::size_t>(s - 1)] = v == 0 ? 1 : v;
    }
    auto amount = [&](const char* word) {
        const float v = prefs.getFloat(b + word);
        return v == 0.0f ? 1.0f : v;
    };
    // The card columns must keep the field order of BaseRatings.
    const BaseRatings base{row.card[0], row.card[1], row.card[2], row.card[3], row.card[4], row.card[5], row.card[6]};
    const RideRatings r = computeRideRatings(base, parts, {amount("wheelamount"), amount("camshaftamount"), amount("airamount")});
    prefs.setInt("arvospeed", r.totalspeed);
    prefs.setInt("arvoacc", r.totalacc);
    prefs.setInt("arvowheelie", r.totalwheelie);
    prefs.setInt("arvogrip", r.totalgrip);
    prefs.setInt("arvobraking", r.totalbraking);
    // Tests for the key, not for zero, so a stored 0 is kept.
    if (!prefs.hasKey(b + "nitroamount")) prefs.setFloat(b + "nitroamount", 1.0f);
}

}  // namespace kaasu
