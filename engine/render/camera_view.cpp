/*
 * Answers visibility and distance queries from a copy of the main camera's position and frustum,
 * so a view must be taken again once the camera moves.
 */
#include "engine/render/camera_view.h"

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/render_system.h"

namespace eng {

CameraView::CameraView(Vec3 eye, const Mat4& viewProjection) : hasCamera_(true), eye_(eye), frustum_(viewProjection) {}

CameraView CameraView::ofMainCamera(const World& world) {
    const RenderSystem* render = world.trySystem<RenderSystem>();
    const Camera* camera = render ? render->mainCamera() : nullptr;
    if (!camera) return {};
    const CameraDesc desc = camera->desc();
    return CameraView(desc.position, cameraMatrices(desc, camera->pixelSize()).viewProjection);
}

bool CameraView::sees(Vec3 centre, float radius) const {
    if (!hasCamera_) return true;
    // The sphere is tested as its enclosing box, so one just outside the frustum may still count
    // as seen.
    const Vec3 reach(radius);
    return frustum_.intersects(Bounds{centre - reach, centre + reach});
}

float CameraView::distanceSquared(Vec3 p) const {
    if (!hasCamera_) return 0.0f;
    const Vec3 d = p - eye_;
    return glm::dot(d, d);
}

}  // namespace eng
