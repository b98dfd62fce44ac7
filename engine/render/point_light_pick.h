#pragma once
// Which point lights light a camera's frame: the few nearest the camera, less those whose reach
// lies wholly outside the camera's view. A light fades to nothing at its range, so one whose
// sphere misses the view adds nothing to any pixel of it; leaving it out lets the frame draw with
// a program that has no light loop when none is left.
#include <span>
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/light.h"

namespace eng {

// Fills `picked` with indices into `points`, nearest the camera first: of the `maxPointLights`
// nearest, those whose reach the view can see. (A light further away never takes the place of
// one left out: the nearest ones are chosen before any is dropped.)
void pickPointLights(std::span<const PointLight> points, Vec3 cameraPosition, const Frustum& view,
                     std::vector<int>& picked);

}  // namespace eng
