#pragma once
// Animator state machines for the procedural humanoid, registered in the AnimatorLibrary by
// registerAnimTypes under the names in the comments.
#include "engine/anim/animator_controller.h"

namespace eng {

// "rider": parameters "speed" (float, the bike's signed speed), "right" (float, lean -1 .. 1) and
// "grounded" (bool, starts true). States:
//   Idle     stopped, left foot down           (|speed| small)
//   Riding   seated, blended by "right" between leaning left, upright and leaning right
//   Tucked   as Riding, crouched               (speed high)
//   Air      off the seat on the footrests     (grounded false, from any state)
//   Reverse  both feet down                    (speed below -1)
AnimatorController riderController();

// "pedestrian": parameter "speed" (float, metres per second). Idle stands; Walk loops the walk
// cycle at a rate that follows the speed.
AnimatorController pedestrianController();

// "cyclist": one state, Pedal, looping the pedal cycle.
AnimatorController cyclistController();

}  // namespace eng
