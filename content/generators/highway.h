#pragma once
// The endless highway of map 11: a dual carriageway along world +z from x 299 to 327 (oncoming
// lanes near x 303 and 310, ours near 313, 316, 320 and 323), its surface at world y 0.
//
// The road is two halves of one 1199 m stretch, "highwayhalf1" and "highwayhalf2", placed in the
// scene as the segments "osa1" at (0, -2, 21.5) and "osa2" at (0, -2, -264.8); their content is
// offset so that from there they join (osa2 from z -100 to 499.5, osa1 from 499.5 to 1099), and
// each holds its segment marker `tarkastuspiste` at its far end, which leapfrogs it 1199 m ahead.
// Also here: the wave vehicles "endlessauto" to "endlessauto3" (cars: wheels at children 1 to 4)
// and "endlessauto4" (a traffic bike: wheels at children 0 and 1), and the finish arch
// "highwayfinish" whose scene event ends the ghost run.
#include <nlohmann/json.hpp>

namespace kaasu {

// One half in its segment's coordinates: content from `fromZ` for `length` metres, surface at
// y `surfaceY`, the marker at the far end.
nlohmann::json highwayHalfJson(const char* name, float fromZ, float length, float surfaceY);

void registerHighway();

}  // namespace kaasu
