#include "engine/render/gl_renderer.h"

#include <algorithm>

#include "engine/render/camera_math.h"
#include "engine/render/frustum.h"
#include "engine/render/point_light_pick.h"
#include "engine/render/shadow_fit.h"

namespace eng {
namespace {

// The Frame uniform block, std140: every member a vec4 or mat4.
struct FrameBlock {
    Mat4 viewProj{1.0f};
    Mat4 lightViewProj{1.0f};
    Vec4 cameraPos{0.0f};
    Vec4 sunDir{0.0f};
    Vec4 sunColor{0.0f};
    Vec4 ambient{0.0f};
    Vec4 fogColor{0.0f};
    Vec4 fogParams{0.0f};
    Vec4 shadowParams{0.0f};
    Vec4 pointPos[maxPointLights] = {};
    Vec4 pointColor[maxPointLights] = {};
    Vec4 counts{0.0f};         // point lights in use, 1 when the camera has a reflection picture
    Vec4 reflectRect{0.0f};    // the viewport's first pixel (xy) and one over its size (zw)
};

// Scales the colour by a light's intensity but leaves alpha alone.
Vec4 rgb(const Color& c, float scale) { return {c.r * scale, c.g * scale, c.b * scale, c.a}; }

}  // namespace

GlRenderer::GlRenderer(const RenderSettings& settings)
    : Renderer(settings.fonts), settings_(settings), device_(settings) {
    resources_ = std::make_unique<GlResources>();
    meshPass_ = std::make_unique<MeshPass>(std::min(settings.shadowMapSize, shadowMapTexels(ShadowResolution::High)),
                                           settings.detailPixels);
    effectPass_ = std::make_unique<EffectPass>();
    overlayPass_ = std::make_unique<OverlayPass>();
    postPass_ = std::make_unique<PostPass>();
    glGenBuffers(1, &frameUbo_);
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameUbo_);
    // Triangles are clockwise seen from their front (see mesh_data.h).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (!device_.offscreen()) {
        GLint alpha = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
        windowAlpha_ = alpha > 0;
    }
    ensureFrameTargets(device_.drawableSize());
}

GlRenderer::~GlRenderer() {
    presentPending();
    releaseTarget(frame_);
    releaseTarget(blurred_);
    glDeleteBuffers(1, &frameUbo_);
    postPass_.reset();
    overlayPass_.reset();
    effectPass_.reset();
    meshPass_.reset();
    resources_.reset();
}

MeshId GlRenderer::createMesh(const MeshData& data, std::span<const MeshData> lowerDetail) {
    return resources_->meshes.add(uploadMesh(data, lowerDetail));
}

void GlRenderer::destroyMesh(MeshId mesh) {
    GpuMesh removed;
    if (resources_->meshes.remove(mesh, removed)) releaseMesh(removed);
}

const Bounds* GlRenderer::tryMeshBounds(MeshId mesh) const {
    const GpuMesh* m = resources_->meshes.tryGet(mesh);
    return m ? &m->bounds : nullptr;
}

TextureId GlRenderer::createTexture(const Image& image, const TextureSettings& settings) {
    if (image.empty()) return resources_->textures.add({resources_->white(), {1, 1}, true, {}});
    const TextureId id =
        resources_->textures.add({uploadTexture(image, settings), {image.width(), image.height()}, false, {}});
    resources_->offerToAtlas(id, settings);
    return id;
}

void GlRenderer::destroyTexture(TextureId texture) {
    GpuTexture* t = resources_->textures.tryGet(texture);
    if (!t || t->ownedByTarget) return;   // a target's colour goes with its target
    GpuTexture removed;
    resources_->textures.remove(texture, removed);
    resources_->images.release(removed.atlas);
    glDeleteTextures(1, &removed.id);
}

glm::ivec2 GlRenderer::textureSize(TextureId texture) const {
    const GpuTexture* t = resources_->textures.tryGet(texture);
    return t ? t->size : glm::ivec2(0);
}

RenderTargetId GlRenderer::createRenderTarget(glm::ivec2 size) {
    GpuTarget target = makeTarget(size, true);
    target.texture = resources_->textures.add({target.color, target.size, true, {}});
    return resources_->targets.add(target);
}

void GlRenderer::destroyRenderTarget(RenderTargetId target) {
    GpuTarget removed;
    if (!resources_->targets.remove(target, removed)) return;
    GpuTexture texture;
    // Drops the table entry so that the id no longer resolves; the image itself goes with the
    // target below.
    resources_->textures.remove(removed.texture, texture);
    releaseTarget(removed);
}

TextureId GlRenderer::renderTargetTexture(RenderTargetId target) const {
    const GpuTarget* t = resources_->targets.tryGet(target);
    return t ? t->texture : TextureId{};
}

glm::ivec2 GlRenderer::renderTargetSize(RenderTargetId target) const {
    const GpuTarget* t = resources_->targets.tryGet(target);
    return t ? t->size : glm::ivec2(0);
}

void GlRenderer::ensureFrameTargets(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    if (frame_.fbo && frame_.size == size) return;
    presentPending();   // the last frame is shown before its picture goes
    releaseTarget(frame_);
    releaseTarget(blurred_);
    frame_ = makeTarget(size, true);
}

void GlRenderer::fillFrameBlock(const RenderList& list, const CameraDesc& camera, const CameraMatrices& m,
                                const Mat4& lightViewProjection, int shadowMode, float shadowTexel) {
    FrameBlock b;
    b.viewProj = m.viewProjection;
    b.lightViewProj = lightViewProjection;
    b.cameraPos = Vec4(camera.position, 1.0f);
    if (const DirectionalLight* sun = list.sun()) {
        const float len = glm::length(sun->direction);
        const Vec3 towards = len > 0.0f ? -sun->direction / len : Vec3(0, 1, 0);
        b.sunDir = Vec4(towards, 1.0f);
        b.sunColor = rgb(sun->color, sun->intensity);
        b.shadowParams = Vec4(static_cast<float>(shadowMode), std::clamp(sun->shadowStrength, 0.0f, 1.0f),
                              1.0f / static_cast<float>(meshPass_->shadowMapSize()),
                              sun->shadowBias + 0.25f * shadowTexel);
    }
    const Environment& env = list.environment;
    b.ambient = rgb(env.ambient, 1.0f);
    const FogSettings& fog = env.fog;
    if (fog.enabled) {
        b.fogColor = rgb(fog.color, 1.0f);
        b.fogParams = Vec4(static_cast<float>(static_cast<int>(fog.mode) + 1), fog.density, fog.start, fog.end);
    }
    // The nearest point lights that reach into the view; none left: the lit program without its light loop.
    pickPointLights(list.pointLights(), camera.position, Frustum(m.viewProjection), pointOrder_);
    const int used = static_cast<int>(pointOrder_.size());
    for (int k = 0; k < used; ++k) {
        const PointLight& p = list.pointLights()[static_cast<size_t>(pointOrder_[static_cast<size_t>(k)])];
        b.pointPos[k] = Vec4(p.position, std::max(p.range, 1e-3f));
        b.pointColor[k] = rgb(p.color, p.intensity);
    }
    meshPass_->setPointLights(used > 0);
    const bool reflected = camera.reflection && resources_->textures.tryGet(camera.reflection);
    b.counts = Vec4(static_cast<float>(used), reflected ? 1.0f : 0.0f, 0.0f, 0.0f);
    const PixelRect& vp = m.viewport;
    b.reflectRect = Vec4(static_cast<float>(vp.x), static_cast<float>(vp.y), 1.0f / static_cast<float>(std::max(vp.width, 1)),
                         1.0f / static_cast<float>(std::max(vp.height, 1)));
    streamBuffer(GL_UNIFORM_BUFFER, frameUbo_, sizeof(FrameBlock), &b);
}

void GlRenderer::renderCamera(const RenderList& list, const CameraDesc& camera, bool firstOnScreen) {
    GpuTarget* target = camera.target ? resources_->targets.tryGet(camera.target) : &frame_;
    if (!target) return;   // its render target was destroyed
    const CameraMatrices m = cameraMatrices(camera, target->size);
    const PixelRect& vp = m.viewport;
    if (vp.width <= 0 || vp.height <= 0) return;
    ++stats_.cameras;

    meshPass_->prepare(list, camera, m, *resources_, stats_);

    const DirectionalLight* sun = list.sun();
    const bool shadows = sun && sun->shadows != ShadowType::None && camera.shadows && sun->shadowStrength > 0.0f;
    SunShadowView shadowView;
    if (shadows) {
        meshPass_->setShadowMapSize(std::min(shadowMapTexels(sun->shadowResolution), settings_.shadowMapSize));
        shadowView = fitSunShadow(camera, static_cast<float>(vp.width) / static_cast<float>(vp.height),
                                  sun->direction, settings_.shadowDistance, meshPass_->shadowMapSize());
    }
    fillFrameBlock(list, camera, m, shadowView.viewProjection,
                   shadows ? (sun->shadows == ShadowType::Hard ? 1 : 2) : 0, shadowView.texelSize);
    if (shadows) meshPass_->renderShadowMap(list, shadowView, sun->shadows, *resources_, stats_);
    if (firstOnScreen) {
        // The last frame goes to the window only now: the rasteriser has drawn it while this
        // frame was updated and its shadow map sent, and the wait for it is the wait the first
        // lookup into the new shadow map has to make anyway.
        presentPending();
        // Whatever the first screen camera leaves uncovered is black, never last frame's.
        glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
        glViewport(0, 0, frame_.size.x, frame_.size.y);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
    glViewport(vp.x, vp.y, vp.width, vp.height);
    if (camera.clear != ClearMode::Nothing) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.width, vp.height);
        glDepthMask(GL_TRUE);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (camera.clear == ClearMode::Color) {
            const Color& c = camera.clearColor;
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }
    // A reflection turns every triangle over, so its fronts wind the other way.
    if (camera.mirrored) glFrontFace(GL_CCW);
    meshPass_->drawOpaque(*resources_, stats_);
    effectPass_->drawSkidMarks(list, camera, *resources_, stats_);
    meshPass_->drawTransparent(*resources_, stats_);
    effectPass_->drawBlended(list, camera, fonts(), *resources_, stats_);
    if (camera.mirrored) glFrontFace(GL_CW);
}

void GlRenderer::render(const RenderList& list) {
    stats_ = {};
    ensureFrameTargets(device_.drawableSize());
    showBlurred_ = false;

    // Render-target cameras first (their pictures may be shown by the screen's cameras and
    // overlay), then by depth; ties keep list order.
    const std::vector<CameraDesc>& cameras = list.cameras();
    cameraOrder_.clear();
    for (int i = 0; i < static_cast<int>(cameras.size()); ++i) cameraOrder_.push_back(i);
    std::sort(cameraOrder_.begin(), cameraOrder_.end(), [&](int a, int b) {
        const CameraDesc& x = cameras[static_cast<size_t>(a)];
        const CameraDesc& y = cameras[static_cast<size_t>(b)];
        const bool tx = static_cast<bool>(x.target);
        const bool ty = static_cast<bool>(y.target);
        if (tx != ty) return tx;
        if (x.depth != y.depth) return x.depth < y.depth;
        return a < b;
    });
    bool screenDrawn = false;
    for (int i : cameraOrder_) {
        const CameraDesc& camera = cameras[static_cast<size_t>(i)];
        const bool firstOnScreen = !camera.target && !screenDrawn;
        screenDrawn = screenDrawn || !camera.target;
        renderCamera(list, camera, firstOnScreen);
    }
    if (!screenDrawn) presentPending();
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    glViewport(0, 0, frame_.size.x, frame_.size.y);
    if (!screenDrawn) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    const ScreenEffects& effects = list.effects;
    GpuTarget* picture = &frame_;
    if (effects.radialBlur.enabled && effects.radialBlur.strength > 0.0f) {
        if (!blurred_.fbo) blurred_ = makeTarget(frame_.size, false);
        glBindFramebuffer(GL_FRAMEBUFFER, blurred_.fbo);
        postPass_->radialBlur(effects.radialBlur, frame_.color, frame_.size, stats_);
        picture = &blurred_;
        showBlurred_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, picture->fbo);
    if (effects.tunnelVision.enabled) postPass_->tunnelVision(effects.tunnelVision, picture->size, stats_);
    glViewport(0, 0, picture->size.x, picture->size.y);
    overlayPass_->draw(list.overlay(), effects.brokenGlass, picture->size, fonts(), *resources_, stats_);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Off screen no one sees the window: the frame picture is the result (screenshots read it).
    // In a window the picture is copied there at the start of the next frame (or when the
    // renderer finishes): the software rasteriser draws this frame while the next one is
    // updated, where copying it now would wait for every pixel of it before the game goes on.
    if (!device_.offscreen()) {
        glFlush();
        pending_ = picture;
    }
}

void GlRenderer::presentPending() {
    if (!pending_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 size = device_.drawableSize();
    if (!windowAlpha_ && pending_->size == size) {
        // Texel for pixel into a window without alpha: a plain copy, cheaper than drawing the
        // picture as a texture (the drawn copy makes alpha opaque, which such a window has not).
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, pending_->fbo);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    } else {
        postPass_->copy(pending_->color, size, stats_);
    }
    device_.present();
    pending_ = nullptr;
}

// Reads the picture the last render finished, overlay included, and waits until the GPU has drawn
// it. Rows arrive bottom first, as GL stores them. RGBA rows are multiples of four bytes, so a
// pack alignment of 4 adds no padding.
void GlRenderer::captureFrame(Image& out) {
    const GpuTarget& picture = showBlurred_ ? blurred_ : frame_;
    out.resize(picture.size.x, picture.size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, picture.size.x, picture.size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // A screenshot is opaque whatever alpha the blending left behind.
    std::uint8_t* p = out.data();
    // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
    for (size_t i = 3; i < out.byteSize(); i += 4) p[i] = 255;
}

void GlRenderer::finish() {
    presentPending();
    glFinish();
}

}  // namespace eng
