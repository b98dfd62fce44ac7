#pragma once
// The rendering of one world. Each frame:
//   render hook: moves particles, trails and skid marks on by the frame's scaled time, and
//     gathers every active camera, light, mesh renderer, effect and screen effect into the
//     frame's render list;
//   gui hook (late: after the UI has drawn into overlay()): draws the list with the renderer.
// The frame is drawn before the end-of-frame destroys, so everything the list points at is alive.
//
// The UI draws into this system's overlay when told to: ui.useOverlay(&render.overlay()).
// Frames go to the renderer given to useRenderer (the app's window); until then to a headless
// renderer of the system's own. Give it before content loads: meshes, textures and render
// targets live in the renderer they were made in.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world_system.h"
#include "engine/render/render_library.h"
#include "engine/render/render_list.h"
#include "engine/render/static_batch.h"

namespace eng {

class Renderer;
class MeshRenderer;
class Camera;
class Light;
class SceneLighting;
class ParticleSystem;
class TrailRenderer;
class TextMesh;
class SkidMarks;
class BrokenGlass;
class TunnelVision;
class RadialBlur;
struct RenderStats;

class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    int order() const override { return 900; }   // its gui hook runs after the UI's

    // Null: back to the system's own headless renderer. A renderer given here must outlive the
    // system or be taken back with useRenderer(nullptr).
    void useRenderer(Renderer* renderer);
    Renderer& renderer() const;
    // Changes whenever frames start going to another renderer.
    std::uint64_t rendererSerial() const { return serial_; }

    // False: frames are neither gathered nor drawn (a headless run that wants one screenshot
    // at its end switches drawing on for its last frame).
    bool drawing = true;

    RenderList& list() { return list_; }
    Overlay& overlay() { return list_.overlay(); }
    RenderLibrary& library() { return library_; }
    const RenderStats& stats() const;
    std::int64_t framesDrawn() const { return framesDrawn_; }
    // Draw calls per drawn frame, over every frame drawn so far (0 before the first).
    double averageDrawCalls() const;
    // Mesh vertices sent per drawn frame, all passes (see RenderStats::vertices; 0 before the first).
    double averageVertices() const;
    // Wall-clock milliseconds from one drawn frame's end to the next's, averaged over the frames
    // after the first `frameTimeWarmUp` (which bake scenery and compile shaders). 0 until two
    // such frames were drawn. Only a window run draws frame after frame, so only it has one.
    static constexpr int frameTimeWarmUp = 30;
    double averageFrameMilliseconds() const;

    // The last drawn frame as a PNG. Throws RenderError (no pixels when headless, or the file).
    void saveScreenshot(const std::string& path) const;

    // Merges the still meshes under `root` (a scenery set just placed) into chunks at the next
    // drawn frame, so the set costs a draw per chunk and material (see StaticBatch). Nothing is
    // merged when the renderer draws no pixels.
    void mergeStill(GameObject& root);
    const StaticBatch& staticBatch() const { return batch_; }

    // The first active camera tagged "MainCamera", else the first active camera; null if none.
    Camera* mainCamera() const;

    // Components join when they wake and leave when destroyed.
    void add(MeshRenderer& c);
    void add(Camera& c);
    void add(Light& c);
    void add(SceneLighting& c);
    void add(ParticleSystem& c);
    void add(TrailRenderer& c);
    void add(TextMesh& c);
    void add(SkidMarks& c);
    void add(BrokenGlass& c);
    void add(TunnelVision& c);
    void add(RadialBlur& c);

    void render(World& world) override;
    void gui(World& world) override;
    void sceneCleared(World& world) override;

private:
    void gather(float dt);
    void prune();

    World& world_;
    std::unique_ptr<Renderer> headless_;
    Renderer* renderer_ = nullptr;
    std::uint64_t serial_ = 1;
    RenderLibrary library_;
    RenderList list_;
    std::int64_t framesDrawn_ = 0;
    std::int64_t drawCallsDrawn_ = 0;
    std::int64_t verticesDrawn_ = 0;
    std::chrono::steady_clock::time_point lastFrameEnd_{};
    double frameSecondsTimed_ = 0.0;
    std::int64_t framesTimed_ = 0;
    bool gathered_ = false;
    std::uint64_t prunedAt_ = ~std::uint64_t{0};   // ObjectTable::releases() at the last prune

    std::vector<Ref<GameObject>> toMerge_;
    StaticBatch batch_;
    std::vector<Ref<MeshRenderer>> meshes_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<SceneLighting>> lighting_;
    std::vector<Ref<ParticleSystem>> particles_;
    std::vector<Ref<TrailRenderer>> trails_;
    std::vector<Ref<TextMesh>> texts_;
    std::vector<Ref<SkidMarks>> skidMarks_;
    std::vector<Ref<BrokenGlass>> brokenGlass_;
    std::vector<Ref<TunnelVision>> tunnelVision_;
    std::vector<Ref<RadialBlur>> radialBlur_;
};

}  // namespace eng
