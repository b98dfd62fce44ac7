#pragma once
// Poses and cycles for the procedural humanoid rig, as clips of bone rotations (Euler degrees
// from the rest pose: standing straight, arms down). They key rotations only, so they fit every
// HumanoidSize. A pose has one key per bone; a cycle loops.
//
// Rotation signs on this rig: x < 0 swings a hanging limb forward, x > 0 leans the spine forward;
// z moves a hanging limb towards +x (the rider's right) and leans the spine towards -x.
#include <string>

#include "engine/anim/anim_clip.h"

namespace eng {

AnimClip standingPose(std::string name = "stand");
// Two steps per loop, one loop per second at speed 1.
AnimClip walkCycle(std::string name = "walk");
// Arms flung out and up, legs bent: the moment before a ragdoll takes over.
AnimClip fallingPose(std::string name = "fall");

// Seated on a motorbike, hands forward to the grips, feet on the footrests. `lean` from -1 (into
// a left turn) to 1 (into a right turn); `tucked` crouches behind the screen at speed.
AnimClip riderSeatedPose(std::string name, float lean, bool tucked);
// Stopped on the bike, left foot down on the ground.
AnimClip riderIdlePose(std::string name = "riderIdle");
// Rolling backwards: both feet down.
AnimClip riderReversePose(std::string name = "riderReverse");
// In the air: raised off the seat, knees bent, standing on the footrests.
AnimClip riderAirPose(std::string name = "riderAir");

// Seated on a bicycle, pedalling: one crank turn per loop, one loop per second at speed 1.
AnimClip pedalCycle(std::string name = "pedal");

}  // namespace eng
