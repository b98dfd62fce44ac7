#pragma once
// Where the sun's shadow map looks: an orthographic box along the light that encloses the
// camera's view out to the shadow distance. The box is a sphere's worth wide and moves in whole
// texels, so shadow edges do not crawl as the camera moves or turns.
#include "engine/render/camera.h"

namespace eng {

struct SunShadowView {
    Mat4 viewProjection{1.0f};   // world to the map's clip space
    float texelSize = 0.0f;      // metres one shadow texel covers
    Vec3 lightDirection{0, -1, 0};   // unit, the way the light travels
};

// `aspect` of the camera's viewport; `lightDirection` the way the light travels.
SunShadowView fitSunShadow(const CameraDesc& camera, float aspect, Vec3 lightDirection,
                           float shadowDistance, int mapSize);

}  // namespace eng
