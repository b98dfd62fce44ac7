#pragma once
// The block chain of the block challenge: ten city blocks ("citypalikka1" ... "citypalikka10",
// map 0) and ten lava blocks ("lavapalikka1" ... "lavapalikka10", maps 7 and 8), from one block
// generator with a style. Number 1 of each is the plain straight block.
//
// A block is a raised deck (the chain runs 6 m over the ground, clear of what stands on it) laid
// along its own +z from its near end at the origin: root tagged "palikka" with `challengecube`,
// a direct child "palikkatrigger" (tag "challengepalikka1") across the near end, the end marker
// "uudenpaikkaa" at the far end, facing the way the block runs (no block turns the chain), and
// on some blocks lane cars (`challengecar` in lanes 0 to 2, `challengecar2`) that face the bike.
#include <string>

#include <nlohmann/json.hpp>

#include "content/generators/course_kit.h"

namespace kaasu {

// The chain's start on a stunt set: the `challenge` on the set's root (`islava` 1 for "lava"),
// and the start block, a ramp up to the chain's height beside the end of the runway, at `start`
// in the ride frame, turned to face world +z (the cars' rules compare world z). The start block
// is not tagged "palikka" and carries no cars, so a restart's clean-up leaves the fresh set whole.
void addBlockChain(nlohmann::json& set, const course::FramePose& frame, float spawnYaw, const std::string& style,
                   course::Vec3 start);

// Registers the templates "citypalikka1" ... "lavapalikka10".
void registerChallengeBlocks();

}  // namespace kaasu
