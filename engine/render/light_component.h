#pragma once
// A light on its object. Directional: the sun, shining along the object's +z (one per frame,
// the first active one). Point: shines from the object's position out to `range`.
#include "engine/core/component.h"
#include "engine/render/render_field_codecs.h"

namespace eng {

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;                        // metres (point)
    ShadowType shadows = ShadowType::Soft;      // directional only
    float shadowStrength = 0.8f;                // 0 .. 1
    float shadowBias = 0.02f;                   // metres
    ShadowResolution shadowResolution = ShadowResolution::High;   // directional only

    void awake() override;
};

// Ambient light and fog of the scene (the first active one counts).
class SceneLighting : public Component {
public:
    Color ambientLight{0.32f, 0.35f, 0.42f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.6f, 0.7f, 1.0f};
    float fogDensity = 0.01f;          // per metre (exponential modes)
    float fogStartDistance = 0.0f;     // metres (linear)
    float fogEndDistance = 300.0f;     // metres (linear)

    void awake() override;
};

}  // namespace eng
