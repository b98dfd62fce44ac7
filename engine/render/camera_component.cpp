/*
 * Connects a camera component to the render system: it registers itself on awake, owns an optional
 * render target and packs its fields into a CameraDesc. The coordinate conversions pass that
 * description and the current pixel size to the camera math. Each use of the render target goes
 * through target(), which compares renderer serials, so an id is used only with the renderer that
 * made it.
 */
#include "engine/render/camera_component.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace eng {

void Camera::awake() {
    // Must precede setTargetSize, which would otherwise destroy the render target still belonging
    // to the camera this one was copied from.
    target_ = {};   // a copy makes its own texture
    setTargetSize(targetSize);
    world().system<RenderSystem>().add(*this);
}

void Camera::setTargetSize(Vec2 size) {
    RenderSystem& system = world().system<RenderSystem>();
    // After a renderer change target() gives none, so a stale id is dropped and not passed to a
    // renderer that never issued it.
    if (RenderTargetId old = target()) system.renderer().destroyRenderTarget(old);
    target_ = {};
    targetSize = size;
    // Both sides need at least one pixel, so (0.5, 300) means the screen. Fractions are cut off:
    // 256.9 becomes 256.
    if (size.x >= 1.0f && size.y >= 1.0f) {
        target_ = system.renderer().createRenderTarget({static_cast<int>(size.x), static_cast<int>(size.y)});
        targetSerial_ = system.rendererSerial();
    }
}

RenderTargetId Camera::target() const {
    // A target made in a renderer the system no longer draws with is gone for this camera.
    return targetSerial_ == world().system<RenderSystem>().rendererSerial() ? target_ : RenderTargetId{};
}

void Camera::onDestroy() {
    if (RenderTargetId t = target()) world().system<RenderSystem>().renderer().destroyRenderTarget(t);
    target_ = {};
}

CameraDesc Camera::desc() const {
    CameraDesc d;
    d.position = transform().position();
    d.rotation = transform().rotation();
    d.fieldOfView = fieldOfView;
    d.nearClip = nearClipPlane;
    d.farClip = farClipPlane;
    d.orthographic = orthographic;
    d.orthographicSize = orthographicSize;
    d.clearColor = backgroundColor;
    d.clear = clearFlags;
    d.depth = depth;
    d.viewport = {rect.x, rect.y, rect.z, rect.w};
    d.target = target();
    // The signed -1 converts to 0xffffffff, all 32 layer bits set.
    d.cullingMask = static_cast<std::uint32_t>(cullingMask);
    d.occlusionCulling = useOcclusionCulling;
    d.shadows = shadows;
    d.mirrored = mirrored;
    d.mirrorHeight = mirrorHeight;
    d.reflection = reflection;
    return d;
}

glm::ivec2 Camera::pixelSize() const {
    const Renderer& r = world().system<RenderSystem>().renderer();
    const RenderTargetId t = target();
    return t ? r.renderTargetSize(t) : r.screenSize();
}

Vec3 Camera::screenToWorldPoint(Vec3 screenPoint) const { return screenToWorld(desc(), pixelSize(), screenPoint); }

Vec3 Camera::worldToScreenPoint(Vec3 worldPoint) const { return worldToScreen(desc(), pixelSize(), worldPoint); }

Ray Camera::screenPointToRay(Vec2 screenPoint) const { return eng::screenPointToRay(desc(), pixelSize(), screenPoint); }

TextureId Camera::targetTexture() const {
    const RenderTargetId t = target();
    return t ? world().system<RenderSystem>().renderer().renderTargetTexture(t) : TextureId{};
}

}  // namespace eng
