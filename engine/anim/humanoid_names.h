#pragma once
// Bone names of the procedural humanoid rig. Game code and content find bones by these names,
// so each begins with a space exactly as written.
#include <string_view>

namespace eng::bones {

inline constexpr std::string_view pelvis = " Pelvis";
inline constexpr std::string_view spine = " Spine";
inline constexpr std::string_view chest = " Chest";
inline constexpr std::string_view neck = " Neck";
inline constexpr std::string_view head = " Head";
inline constexpr std::string_view leftShoulder = " L Shoulder";
inline constexpr std::string_view leftUpperArm = " L UpperArm";
inline constexpr std::string_view leftForeArm = " L ForeArm";
inline constexpr std::string_view leftHand = " L Hand";
inline constexpr std::string_view rightShoulder = " R Shoulder";
inline constexpr std::string_view rightUpperArm = " R UpperArm";
inline constexpr std::string_view rightForeArm = " R ForeArm";
inline constexpr std::string_view rightHand = " R Hand";
inline constexpr std::string_view leftThigh = " L Thigh";
inline constexpr std::string_view leftCalf = " L Calf";
inline constexpr std::string_view leftFoot = " L Foot";
inline constexpr std::string_view rightThigh = " R Thigh";
inline constexpr std::string_view rightCalf = " R Calf";
inline constexpr std::string_view rightFoot = " R Foot";

// Objects of the rig that are not bones.
inline constexpr std::string_view armature = "Armature";
inline constexpr std::string_view skinMesh = "Skin_Mesh";
inline constexpr std::string_view helmet = "helmet";
inline constexpr std::string_view visor = "visor";   // child of the helmet

}  // namespace eng::bones
