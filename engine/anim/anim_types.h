#pragma once
// Registers the animation module's components (Animator, ClipPlayer, BoneShape) and records
// (clips, controllers, IK settings, ragdoll bones) with the registry, and its built-in
// controllers ("rider", "pedestrian", "cyclist") with the AnimatorLibrary. Idempotent.
namespace eng {

void registerAnimTypes();

}  // namespace eng
