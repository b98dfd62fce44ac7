#pragma once
// The full-screen effects as components: each shows while it is enabled on an active object
// (see screen_effects.h for units).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/screen_effects.h"

namespace eng {

class BrokenGlass : public Component {
public:
    Vec2 impact{0.5f, 0.45f};
    int seed = 1;
    int cracks = 14;
    float lineWidth = 2.0f;
    Color color{0.92f, 0.96f, 1.0f, 0.85f};

    void awake() override;
    BrokenGlassEffect effect() const;
};

class TunnelVision : public Component {
public:
    float intensity = 0.6f;
    float softness = 0.35f;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};

    void awake() override;
    TunnelVisionEffect effect() const;
};

class RadialBlur : public Component {
public:
    float strength = 0.08f;
    Vec2 center{0.5f, 0.5f};
    int samples = 8;

    void awake() override;
    RadialBlurEffect effect() const;
};

}  // namespace eng
