/*
 * Turns a CameraDesc and a target size into a pixel viewport and matrices, and converts points
 * between pixels and the world. The conversions all start from cameraMatrices, so they share its
 * rounded viewport and its limits on the lens values. Depth is measured in metres along the view's
 * z axis, not as a depth buffer value.
 */
#include "engine/render/camera_math.h"

#include <algorithm>
#include <cmath>

namespace eng {

PixelRect viewportPixels(const CameraDesc& camera, glm::ivec2 targetSize) {
    const ViewportRect& r = camera.viewport;
    // The edges are clamped, not the size: x = -0.25 with width 0.5 leaves 0 to 0.25.
    const float x0 = std::clamp(r.x, 0.0f, 1.0f);
    const float y0 = std::clamp(r.y, 0.0f, 1.0f);
    const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f);
    const float y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    PixelRect p;
    p.x = static_cast<int>(std::lround(x0 * targetSize.x));
    p.y = static_cast<int>(std::lround(y0 * targetSize.y));
    // Subtracting rounded edges makes adjoining viewports meet without gap or overlap: on 101
    // pixels the left half is 0 to 51 and the right half starts at 51, 50 wide.
    p.width = static_cast<int>(std::lround(x1 * targetSize.x)) - p.x;
    p.height = static_cast<int>(std::lround(y1 * targetSize.y)) - p.y;
    return p;
}

CameraMatrices cameraMatrices(const CameraDesc& camera, glm::ivec2 targetSize) {
    CameraMatrices m;
    m.viewport = viewportPixels(camera, targetSize);
    const float aspect =
        m.viewport.height > 0 ? static_cast<float>(m.viewport.width) / m.viewport.height : 1.0f;
    // The view matrix undoes the camera's pose; no axis is flipped here.
    const Mat4 pose = glm::translate(Mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
    m.view = glm::inverse(pose);
    if (camera.mirrored) {
        // The world is first reflected in the plane y = h, then seen from the camera's own pose.
        const Mat4 reflect = glm::translate(Mat4(1.0f), Vec3(0.0f, 2.0f * camera.mirrorHeight, 0.0f)) *
                             glm::scale(Mat4(1.0f), Vec3(1.0f, -1.0f, 1.0f));
        // Multiplied on the right so the reflection acts first, taking y to 2h - y: with h = 1, a
        // point at y = 3 goes to -1. This also reverses triangle winding.
        m.view = m.view * reflect;
    }
    // Keeps the projection's divisions away from zero: near 0.3 with far 0.1 gives far 0.301.
    const float nearClip = std::max(camera.nearClip, 1e-4f);
    const float farClip = std::max(camera.farClip, nearClip + 1e-3f);
    if (camera.orthographic) {
        const float h = camera.orthographicSize;
        m.projection = glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    } else {
        m.projection = glm::perspectiveLH_NO(glm::radians(std::clamp(camera.fieldOfView, 1e-3f, 179.0f)),
                                             aspect, nearClip, farClip);
    }
    m.viewProjection = m.projection * m.view;
    return m;
}

namespace {

// Pixels of the whole target to normalised device coordinates of the camera's viewport.
Vec2 toNdc(const PixelRect& vp, Vec2 screen) {
    // For a viewport at x = 100, 200 wide, pixel 150 gives -0.5. The minimum of 1 avoids dividing
    // by an empty viewport.
    return {(screen.x - vp.x) / std::max(vp.width, 1) * 2.0f - 1.0f,
            (screen.y - vp.y) / std::max(vp.height, 1) * 2.0f - 1.0f};
}

}  // namespace

Vec3 screenToWorld(const CameraDesc& camera, glm::ivec2 targetSize, Vec3 screenPoint) {
    const CameraMatrices m = cameraMatrices(camera, targetSize);
    const Vec2 ndc = toNdc(m.viewport, Vec2(screenPoint));
    // In view space the point lies at depth z; undo the projection's x and y scaling there.
    Vec3 viewPoint(0.0f, 0.0f, screenPoint.z);
    if (camera.orthographic) {
        viewPoint.x = ndc.x / m.projection[0][0];
        viewPoint.y = ndc.y / m.projection[1][1];
    } else {
        // Perspective divides by depth, so it is multiplied back: at 90 degrees and aspect 1 the
        // scale is 1, and ndc 0.5 at 10 metres lies 5 metres sideways.
        viewPoint.x = ndc.x * screenPoint.z / m.projection[0][0];
        viewPoint.y = ndc.y * screenPoint.z / m.projection[1][1];
    }
    return camera.position + camera.rotation * viewPoint;
}

Vec3 worldToScreen(const CameraDesc& camera, glm::ivec2 targetSize, Vec3 worldPoint) {
    const CameraMatrices m = cameraMatrices(camera, targetSize);
    const Vec4 clip = m.viewProjection * Vec4(worldPoint, 1.0f);
    const float depth = Vec3(m.view * Vec4(worldPoint, 1.0f)).z;
    // Avoids dividing by zero for points in the camera's own plane. Points behind keep their
    // negative w, so callers must check the returned depth.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vec2 ndc(clip.x / w, clip.y / w);
    return {m.viewport.x + (ndc.x + 1.0f) * 0.5f * m.viewport.width,
            m.viewport.y + (ndc.y + 1.0f) * 0.5f * m.viewport.height, depth};
}

Ray screenPointToRay(const CameraDesc& camera, glm::ivec2 targetSize, Vec2 screenPoint) {
    const float nearClip = std::max(camera.nearClip, 1e-4f);
    // Two points under the same pixel, one metre apart in depth, give the direction for both
    // lenses: spreading rays in perspective, parallel ones when orthographic. The near limit
    // matches cameraMatrices.
    const Vec3 a = screenToWorld(camera, targetSize, {screenPoint, nearClip});
    const Vec3 b = screenToWorld(camera, targetSize, {screenPoint, nearClip + 1.0f});
    return {a, glm::normalize(b - a)};
}

}  // namespace eng
