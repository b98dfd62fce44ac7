#include "engine/render/mirror_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera_component.h"

namespace eng {

void MirrorCamera::lateUpdate() {
    Transform* parent = transform().parent();
    const Camera* lens = parent ? parent->gameObject().tryComponent<Camera>() : nullptr;
    Camera* own = gameObject().tryComponent<Camera>();
    if (!lens || !own) return;
    own->fieldOfView = lens->fieldOfView;
    own->nearClipPlane = lens->nearClipPlane;
    own->farClipPlane = lens->farClipPlane;
}

}  // namespace eng
