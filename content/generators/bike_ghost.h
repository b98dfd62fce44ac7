#pragma once
// The lap ghost: the template "ghostbike", a pale blue see-through copy of a bike's visible body
// and wheels, with no colliders, physics or behaviour. Its origin is where a bike's marker "Body"
// sits (the bike root's origin at rest), so a ghost placed at a sampled "Body" pose stands where
// the bike stood.
#include <nlohmann/json.hpp>

namespace kaasu {

struct BikeRow;

nlohmann::json ghostBikeJson(const BikeRow& row);
// Registers the template "ghostbike", made from the sports bike's model.
void registerGhostBike();

}  // namespace kaasu
