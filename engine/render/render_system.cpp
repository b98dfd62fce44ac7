#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_effect_components.h"
#include "engine/render/skid_marks.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"

namespace eng {
namespace {

// Tests only the reference, not whether the component is enabled, so a disabled one keeps its
// place in the list.
template <class T>
void dropDestroyed(std::vector<Ref<T>>& refs) {
    std::erase_if(refs, [](const Ref<T>& r) { return !r; });
}

// Calls f for every live, active and enabled component of a list.
template <class T, class F>
void forActive(const std::vector<Ref<T>>& refs, F&& f) {
    for (const Ref<T>& r : refs)
        if (T* c = r.get(); c && c->isActiveAndEnabled()) f(*c);
}

// A box with nothing but its size: drawn as the unit box stretched to it. (A flat box keeps its
// own mesh, as a stretch by nothing has no normals.)
bool plainBox(const MeshShape& s) {
    return s.shape == "box" && s.size.x > 0.0f && s.size.y > 0.0f && s.size.z > 0.0f && s.position == Vec3(0.0f) &&
           s.rotation == identityRotation() && s.scale == Vec3(1.0f);
}

// The order of joining decides: of several active components, the one added earliest wins.
template <class T>
T* firstActive(const std::vector<Ref<T>>& refs) {
    for (const Ref<T>& r : refs)
        if (T* c = r.get(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {
    RenderSettings headless;
    headless.headless = true;
    // Made before another renderer can be given, so renderer_ is never null and the accessors
    // below can dereference it unchecked.
    headless_ = createRenderer(headless);
    renderer_ = headless_.get();
    library_.reset(renderer_);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::useRenderer(Renderer* renderer) {
    Renderer* next = renderer ? renderer : headless_.get();
    if (next == renderer_) return;
    batch_.clear();   // its meshes live in the renderer being left
    renderer_ = next;
    ++serial_;
    library_.reset(renderer_);
}

Renderer& RenderSystem::renderer() const { return *renderer_; }

const RenderStats& RenderSystem::stats() const { return renderer_->stats(); }

void RenderSystem::saveScreenshot(const std::string& path) const { renderer_->saveScreenshot(path); }

void RenderSystem::add(MeshRenderer& c) { meshes_.push_back(&c); }
void RenderSystem::add(Camera& c) { cameras_.push_back(&c); }
void RenderSystem::add(Light& c) { lights_.push_back(&c); }
void RenderSystem::add(SceneLighting& c) { lighting_.push_back(&c); }
void RenderSystem::add(ParticleSystem& c) { particles_.push_back(&c); }
void RenderSystem::add(TrailRenderer& c) { trails_.push_back(&c); }
void RenderSystem::add(TextMesh& c) { texts_.push_back(&c); }
void RenderSystem::add(SkidMarks& c) { skidMarks_.push_back(&c); }
void RenderSystem::add(BrokenGlass& c) { brokenGlass_.push_back(&c); }
void RenderSystem::add(TunnelVision& c) { tunnelVision_.push_back(&c); }
void RenderSystem::add(RadialBlur& c) { radialBlur_.push_back(&c); }

void RenderSystem::mergeStill(GameObject& root) { toMerge_.push_back(&root); }

// Two passes: the tag is looked for first, so a tagged active camera added last still beats an
// untagged one added first.
Camera* RenderSystem::mainCamera() const {
    for (const Ref<Camera>& r : cameras_)
        if (Camera* c = r.get(); c && c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return c;
    return firstActive(cameras_);
}

void RenderSystem::prune() {
    // Nothing freed since the last prune: no list holds a dead entry.
    if (ObjectTable::releases() == prunedAt_) return;
    prunedAt_ = ObjectTable::releases();
    dropDestroyed(meshes_);
    dropDestroyed(cameras_);
    dropDestroyed(lights_);
    dropDestroyed(lighting_);
    dropDestroyed(particles_);
    dropDestroyed(trails_);
    dropDestroyed(texts_);
    dropDestroyed(skidMarks_);
    dropDestroyed(brokenGlass_);
    dropDestroyed(tunnelVision_);
    dropDestroyed(radialBlur_);
}

void RenderSystem::gather(float dt) {
    prune();   // erase_if moves elements only: no allocation
    list_.clear();

    forActive(cameras_, [&](Camera& c) { list_.addCamera(c.desc()); });

    bool sun = false;
    Color fill{0.0f, 0.0f, 0.0f, 0.0f};
    forActive(lights_, [&](Light& l) {
        if (l.type == LightType::Directional) {
            // One sun a frame, the first; a further directional light fills the shade: without
            // shadows or a direction of its own, its colour adds to the ambient light.
            if (sun) {
                fill.r += l.color.r * l.intensity;
                fill.g += l.color.g * l.intensity;
                fill.b += l.color.b * l.intensity;
                return;
            }
            sun = true;
            list_.setSun({l.transform().forward(), l.color, l.intensity, l.shadows, l.shadowStrength, l.shadowBias,
                          l.shadowResolution});
        } else {
            list_.addPointLight({l.transform().position(), l.color, l.intensity, l.range});
        }
    });
    Environment& env = list_.environment;
    env = {};
    if (const SceneLighting* s = firstActive(lighting_)) {
        env.ambient = s->ambientLight;
        env.fog = {s->fog, s->fogMode, s->fogColor, s->fogDensity, s->fogStartDistance, s->fogEndDistance};
    }
    env.ambient.r += fill.r;
    env.ambient.g += fill.g;
    env.ambient.b += fill.b;

    if (!toMerge_.empty()) {
        if (renderer_->drawsPixels())
            for (const Ref<GameObject>& root : toMerge_)
                if (GameObject* o = root.get()) batch_.add(*o, *renderer_);
        toMerge_.clear();
    }
    // Chunks first: a member that stopped being still is handed back in time to draw below.
    batch_.gather(list_);
    forActive(meshes_, [&](MeshRenderer& r) {
        if (r.meshSerial_ == StaticBatch::batchedSerial) return;
        if (r.meshSerial_ != serial_) {
            r.scaled_ = !r.custom_ && r.parts.empty() && plainBox(r.shape);
            r.meshScale_ = r.scaled_ ? r.shape.size : Vec3(1.0f);
            static const MeshShape unitBox;
            if (r.custom_)
                r.mesh_ = library_.custom(r.custom_);
            else if (!r.parts.empty())
                r.mesh_ = library_.shapes(r.parts);
            else
                r.mesh_ = library_.shapes(std::span<const MeshShape>(r.scaled_ ? &unitBox : &r.shape, 1));
            r.meshSerial_ = serial_;
        }
        const Mat4& world = r.transform().localToWorldMatrix();
        list_.addMesh(r.mesh_, r.materialArray_.pointers(), r.scaled_ ? world * glm::scale(Mat4(1.0f), r.meshScale_) : world,
                      {r.castShadows, r.receiveShadows, r.gameObject().layer});
    });

    forActive(particles_, [&](ParticleSystem& p) {
        p.step(dt);
        list_.addParticles(p.emitter(), p.gameObject().layer);
    });
    forActive(trails_, [&](TrailRenderer& t) {
        t.step(dt);
        list_.addTrail(t.trail(), t.gameObject().layer);
    });
    forActive(skidMarks_, [&](SkidMarks& s) {
        s.step(dt);
        list_.addSkidMarks(s.buffer(), s.gameObject().layer);
    });
    forActive(texts_, [&](TextMesh& t) {
        list_.addWorldText(t.worldText(), t.transform().localToWorldMatrix(), t.gameObject().layer);
    });

    ScreenEffects& fx = list_.effects;
    fx = {};
    if (const BrokenGlass* b = firstActive(brokenGlass_)) fx.brokenGlass = b->effect();
    if (const TunnelVision* t = firstActive(tunnelVision_)) fx.tunnelVision = t->effect();
    if (const RadialBlur* r = firstActive(radialBlur_)) fx.radialBlur = r->effect();
}

void RenderSystem::render(World& world) {
    gathered_ = drawing;
    list_.overlay().shown = drawing;
    // A frame that is not drawn drops what was queued for it (the UI's overlay above all), so a
    // run without a display holds steady memory however long it rides.
    if (drawing) {
        gather(world.time().deltaTime);
        return;
    }
    list_.clear();
    // Trails follow their objects whether or not the frame is drawn, so a picture taken at the
    // end of a run shows the ribbon laid over the frames before it.
    prune();
    forActive(trails_, [&](TrailRenderer& t) { t.step(world.time().deltaTime); });
}

void RenderSystem::gui(World&) {
    if (!gathered_) return;
    renderer_->render(list_);
    ++framesDrawn_;
    drawCallsDrawn_ += renderer_->stats().drawCalls;
    verticesDrawn_ += renderer_->stats().vertices;
    const auto now = std::chrono::steady_clock::now();
    if (framesDrawn_ > frameTimeWarmUp + 1) {
        frameSecondsTimed_ += std::chrono::duration<double>(now - lastFrameEnd_).count();
        ++framesTimed_;
    }
    lastFrameEnd_ = now;
}

double RenderSystem::averageFrameMilliseconds() const {
    return framesTimed_ > 0 ? 1000.0 * frameSecondsTimed_ / static_cast<double>(framesTimed_) : 0.0;
}

double RenderSystem::averageDrawCalls() const {
    return framesDrawn_ > 0 ? static_cast<double>(drawCallsDrawn_) / static_cast<double>(framesDrawn_) : 0.0;
}

double RenderSystem::averageVertices() const {
    return framesDrawn_ > 0 ? static_cast<double>(verticesDrawn_) / static_cast<double>(framesDrawn_) : 0.0;
}

void RenderSystem::sceneCleared(World&) {
    prune();
    library_.collect();
}

}  // namespace eng
