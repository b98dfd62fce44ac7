#include "engine/render/shadow_fit.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Casters up to this far beyond the box towards the sun still throw shadows into it.
constexpr float casterReach = 200.0f;   // metres

}  // namespace

SunShadowView fitSunShadow(const CameraDesc& camera, float aspect, Vec3 lightDirection,
                           float shadowDistance, int mapSize) {
    const float nearClip = std::max(camera.nearClip, 1e-3f);
    const float farClip = std::clamp(shadowDistance, nearClip + 0.01f, std::max(camera.farClip, nearClip + 0.01f));
    const Vec3 forward = camera.rotation * Vec3(0, 0, 1);
    const Vec3 right = camera.rotation * Vec3(1, 0, 0);
    const Vec3 up = camera.rotation * Vec3(0, 1, 0);

    // Bounding sphere of the view slice [near, far]: its corners, centred between them.
    Vec3 corners[8];
    int n = 0;
    for (const float d : {nearClip, farClip}) {
        float halfH = camera.orthographic ? camera.orthographicSize
                                          : d * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
        const float halfW = halfH * aspect;
        for (const float sy : {-1.0f, 1.0f})
            for (const float sx : {-1.0f, 1.0f})
                corners[n++] = camera.position + forward * d + right * (sx * halfW) + up * (sy * halfH);
    }
    Vec3 center(0.0f);
    for (const Vec3& c : corners) center += c;
    center /= 8.0f;
    float radius = 0.0f;
    for (const Vec3& c : corners) radius = std::max(radius, glm::distance(c, center));
    radius = std::ceil(radius * 16.0f) / 16.0f;   // a steady size as the camera turns

    Vec3 dir = glm::length(lightDirection) > 0.0f ? glm::normalize(lightDirection) : Vec3(0, -1, 0);
    const Vec3 worldUp = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 lightView = glm::lookAtLH(Vec3(0.0f), dir, worldUp);

    // Snap the centre to whole texels in the light's plane.
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    Vec3 c = Vec3(lightView * Vec4(center, 1.0f));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const Mat4 projection =
        glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - radius - casterReach, c.z + radius);
    return {projection * lightView, texel, dir};
}

}  // namespace eng
