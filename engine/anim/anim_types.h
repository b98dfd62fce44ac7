#pragma once
// Registers the animation module's components (Animator, ClipPlayer, BoneShape, Ragdoll) and records
// (clips, controllers, IK settings, ragdoll bones) with the registry, and its built-in
// controllers ("rider", "pedestrian", "cyclist") with the AnimatorLibrary; and the physics types
// a ragdoll puts on its bones. Idempotent.
namespace eng {

void registerAnimTypes();

}  // namespace eng
