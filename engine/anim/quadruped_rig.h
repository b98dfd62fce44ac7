#pragma once
// Procedural four-legged rig for content (the cat and the pig), facing +z with its feet on the
// parent's origin, every part at rest with no rotation but the raised tail:
//   Armature
//     Skin_Mesh
//     Trunk
//       Head, Tail
//       Leg FL / Shin FL,  Leg FR / Shin FR,  Leg BL / Shin BL,  Leg BR / Shin BR
// Clips for a clip player animate these names (quadrupedWalkClip, quadrupedIdleClip).
#include <string>

#include "engine/anim/anim_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace eng {

class World;

struct QuadrupedSize {
    float bodyLength = 0.46f;    // metres, nose end of the body to the tail end
    float bodyHeight = 0.13f;    // metres
    float bodyWidth = 0.12f;     // metres
    float legLength = 0.22f;     // metres, hip to ground (upper leg and shin share it equally)
    float legRadius = 0.02f;     // metres
    float headSize = 0.10f;      // metres, edge of the head box
    float tailLength = 0.30f;    // metres
    float tailRadius = 0.015f;   // metres
    float tailRaise = 60.0f;     // degrees the tail points up from straight back
    Color body{0.55f, 0.45f, 0.35f, 1.0f};
    Color head{0.60f, 0.50f, 0.40f, 1.0f};
};

QuadrupedSize catSize();
QuadrupedSize pigSize();

// Builds the rig under `parent` and returns the armature.
GameObject& buildQuadruped(World& world, Transform& parent, const QuadrupedSize& size);

// A looping walk: diagonal legs swing together, one stride per second at speed 1.
AnimClip quadrupedWalkClip(std::string name);
// A looping idle of `seconds`: the head nods and the tail sways.
AnimClip quadrupedIdleClip(std::string name, float seconds = 2.0f);

}  // namespace eng
