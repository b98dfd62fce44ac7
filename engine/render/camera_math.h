#pragma once
// Camera matrices and screen <-> world conversions. Screen points are pixels of the whole target
// (origin bottom-left), with z = distance in metres along the camera's forward axis.
//
// The world is left-handed (x right, y up, z forward) and the camera looks along +z; the
// projection is glm's left-handed one, which maps +z into the screen, so nothing is mirrored.
#include <glm/vec2.hpp>

#include "engine/render/camera.h"

namespace eng {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct CameraMatrices {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    PixelRect viewport{};   // the camera's pixels within its target
};

// The camera's pixel rect inside a target of `targetSize` pixels.
PixelRect viewportPixels(const CameraDesc& camera, glm::ivec2 targetSize);

CameraMatrices cameraMatrices(const CameraDesc& camera, glm::ivec2 targetSize);

// The world point under screen point (x, y) at z metres in front of the camera.
Vec3 screenToWorld(const CameraDesc& camera, glm::ivec2 targetSize, Vec3 screenPoint);

// Screen point (x, y in pixels; z = metres in front of the camera, negative behind it).
Vec3 worldToScreen(const CameraDesc& camera, glm::ivec2 targetSize, Vec3 worldPoint);

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};   // unit length
};

// The ray from the camera through a screen point (pixels), starting on the near plane.
Ray screenPointToRay(const CameraDesc& camera, glm::ivec2 targetSize, Vec2 screenPoint);

}  // namespace eng
