#pragma once
// Everything one frame shows, handed to Renderer::render(): cameras, meshes with their
// materials, lights, environment, effects and the 2D overlay. The scene layer fills it each
// frame; clear() keeps the storage, so a steady frame allocates nothing.
//
// Lifetime: the list holds plain pointers to materials and effect objects; they must live until
// render() returns.
#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/overlay.h"
#include "engine/render/render_ids.h"
#include "engine/render/screen_effects.h"

namespace eng {

class ParticleEmitter;
class Trail;
class SkidMarkBuffer;
struct WorldText;

struct DrawItem {
    MeshId mesh{};
    int subMesh = -1;                 // -1: every part of the mesh with this one material
    const Material* material = nullptr;
    Mat4 world{1.0f};
    bool castShadows = true;
    bool receiveShadows = true;
    int layer = 0;                    // 0..31, tested against each camera's culling mask
};

struct DrawOptions {
    bool castShadows = true;
    bool receiveShadows = true;
    int layer = 0;
};

struct ParticleDraw {
    const ParticleEmitter* emitter = nullptr;
    int layer = 0;
};
struct TrailDraw {
    const Trail* trail = nullptr;
    int layer = 0;
};
struct SkidMarkDraw {
    const SkidMarkBuffer* marks = nullptr;
    int layer = 0;
};
struct WorldTextDraw {
    const WorldText* text = nullptr;
    Mat4 world{1.0f};
    int layer = 0;
};

struct Environment {
    Color ambient{0.32f, 0.35f, 0.42f, 1.0f};   // light every surface gets
    FogSettings fog;
};

class RenderList {
public:
    void clear();

    void addCamera(const CameraDesc& camera) { cameras_.push_back(camera); }

    // One draw per material: a single material covers the whole mesh; with several, material i
    // draws part i (parts without a material are not drawn). Null materials are skipped.
    void addMesh(MeshId mesh, std::span<const Material* const> materials, const Mat4& world,
                 const DrawOptions& options = {});
    void addMesh(MeshId mesh, const Material& material, const Mat4& world, const DrawOptions& options = {});
    void addDraw(const DrawItem& item) { draws_.push_back(item); }

    void setSun(const DirectionalLight& light) { sun_ = light; hasSun_ = true; }
    void clearSun() { hasSun_ = false; }
    void addPointLight(const PointLight& light) { pointLights_.push_back(light); }

    void addParticles(const ParticleEmitter& emitter, int layer = 0) { particles_.push_back({&emitter, layer}); }
    void addTrail(const Trail& trail, int layer = 0) { trails_.push_back({&trail, layer}); }
    void addSkidMarks(const SkidMarkBuffer& marks, int layer = 0) { skidMarks_.push_back({&marks, layer}); }
    void addWorldText(const WorldText& text, const Mat4& world, int layer = 0) {
        worldTexts_.push_back({&text, world, layer});
    }

    // Environment and screen effects are settings, not per-frame items: clear() leaves them be.
    Environment environment;
    ScreenEffects effects;
    Overlay& overlay() { return overlay_; }

    const std::vector<CameraDesc>& cameras() const { return cameras_; }
    const std::vector<DrawItem>& draws() const { return draws_; }
    const DirectionalLight* sun() const { return hasSun_ ? &sun_ : nullptr; }
    const std::vector<PointLight>& pointLights() const { return pointLights_; }
    const std::vector<ParticleDraw>& particles() const { return particles_; }
    const std::vector<TrailDraw>& trails() const { return trails_; }
    const std::vector<SkidMarkDraw>& skidMarks() const { return skidMarks_; }
    const std::vector<WorldTextDraw>& worldTexts() const { return worldTexts_; }
    const Overlay& overlay() const { return overlay_; }

private:
    std::vector<CameraDesc> cameras_;
    std::vector<DrawItem> draws_;
    DirectionalLight sun_;
    bool hasSun_ = false;
    std::vector<PointLight> pointLights_;
    std::vector<ParticleDraw> particles_;
    std::vector<TrailDraw> trails_;
    std::vector<SkidMarkDraw> skidMarks_;
    std::vector<WorldTextDraw> worldTexts_;
    Overlay overlay_;
};

}  // namespace eng
