#pragma once
// The world's clock. Fixed physics steps are exactly 0.02 s of scaled time; frames are capped at
// 60 per second, and headless runs use fixed 1/60 s frames so a run is reproducible.
#include <cstdint>

namespace eng {

struct Time {
    static constexpr float fixedDeltaTime = 0.02f;   // seconds per physics step
    static constexpr float headlessFrame = 1.0f / 60.0f;
    static constexpr float maxFrame = 0.1f;          // a stall never runs more than 5 steps at once

    float timeScale = 1.0f;
    float deltaTime = 0.0f;            // scaled; reads 0.02 inside fixed steps, 0 at time scale 0
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;                 // scaled seconds since the world began
    double unscaledTime = 0.0;
    double fixedTime = 0.0;            // scaled seconds of fixed steps run
    double levelLoadTime = 0.0;        // `time` when the current scene was loaded
    std::int64_t frameCount = 0;
    std::int64_t stepCount = 0;
    bool inFixedStep = false;

    float timeSinceLevelLoad() const { return static_cast<float>(time - levelLoadTime); }
};

}  // namespace eng
