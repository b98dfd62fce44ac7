#pragma once
// The 19 part slots of a bike model. Slot s is the socket "parts{s}" with five children, the
// models of variants 1 (stock) to 5 (carbon); only child 0 shows on a new model. The showroom
// preview and the ride bike are both built from the bike model, so they carry the same sockets
// and a saved variant shows the same part on both.
#include <nlohmann/json.hpp>

namespace kaasu {

struct BikeRow;

constexpr int partSlots = 19;
constexpr int partVariants = 5;

// The socket of one slot (1 to 19) in the coordinates of where it hangs (see addPartSockets).
nlohmann::json partSocketJson(const BikeRow& row, int slot);
// Hangs every socket on the model: rims, tyres and brake disc on the wheels (they spin with
// them), the rear hub ring, fender and sprocket at the rear axle with the rear wheel's place
// "takarenkaanpaikka", everything else on the frame. Also the rim rings "vannekehaetu" (and
// "vannekehaetu2" on bikes 4, 8 and 20) on the front wheel, and the named body pieces: "chassis333"
// on bikes 5 (four material slots, the ride's special paint) and 8 (the shop's body finish),
// "chassis" on bikes 14 and 20 (five slots), and bike 17's "h2r tankki", "h2r etukate", "ksk ninj00".
void addPartSockets(const BikeRow& row, nlohmann::json& frameParts, nlohmann::json& wheelFront,
                    nlohmann::json& wheelBack, nlohmann::json& axleBack);

}  // namespace kaasu
