#include "engine/anim/animation_view.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/render_system.h"

namespace eng {

AnimationView::AnimationView(Vec3 eye, const Mat4& viewProjection)
    : hasCamera_(true), eye_(eye), frustum_(viewProjection) {}

AnimationView AnimationView::ofMainCamera(const World& world) {
    const RenderSystem* render = world.trySystem<RenderSystem>();
    const Camera* camera = render ? render->mainCamera() : nullptr;
    if (!camera) return {};
    const CameraDesc desc = camera->desc();
    return AnimationView(desc.position, cameraMatrices(desc, camera->pixelSize()).viewProjection);
}

int AnimationView::interval(Vec3 position, float radius) const {
    if (!hasCamera_ || radius <= 0.0f) return 1;
    const Vec3 reach(radius);
    if (!frustum_.intersects(Bounds{position - reach, position + reach})) return 0;
    const Vec3 d = position - eye_;
    const float distanceSq = glm::dot(d, d);
    if (distanceSq <= fullRateDistance * fullRateDistance) return 1;
    if (distanceSq <= quarterRateDistance * quarterRateDistance) return 2;
    return 4;
}

}  // namespace eng
