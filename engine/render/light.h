#pragma once
// The lights a frame is lit by: one sun (directional, optionally shadowed), a few point lights,
// an ambient colour.
#include "engine/core/math.h"

namespace eng {

enum class ShadowType {
    None,
    Hard,   // one depth comparison per pixel: sharp, stair-stepped edges
    Soft,   // filtered over several texels: blurred edges
};

// Texels per side of the sun's shadow map, by name: finer maps give crisper shadow edges.
enum class ShadowResolution { Low, Medium, High, VeryHigh };
int shadowMapTexels(ShadowResolution r);   // 512, 1024, 2048, 4096
const char* shadowResolutionName(ShadowResolution r);   // "low", "medium", "high", "veryHigh"

struct DirectionalLight {
    Vec3 direction{0.3f, -1.0f, 0.5f};   // the way the light travels (normalised when used)
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;              // multiplies colour
    ShadowType shadows = ShadowType::Soft;
    float shadowStrength = 0.8f;         // 0 no darkening .. 1 shadowed pixels get ambient only
    float shadowBias = 0.02f;            // metres the lookup is pushed along the surface normal
    ShadowResolution shadowResolution = ShadowResolution::High;
};

struct PointLight {
    Vec3 position{0.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;   // multiplies colour
    float range = 10.0f;      // metres; the light fades to nothing here
};

// Point lights a frame uses at most; beyond these the ones nearest the camera win.
inline constexpr int maxPointLights = 4;

}  // namespace eng
