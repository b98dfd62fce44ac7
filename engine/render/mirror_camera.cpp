#include "engine/render/mirror_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera_component.h"

namespace eng {

Camera* MirrorCamera::parentCamera() const {
    // The nearest camera above it: the mirror may hang under a plain object that the camera carries.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Camera* c = t->gameObject().tryComponent<Camera>()) return c;
    return nullptr;
}

void MirrorCamera::follow() {
    Camera* lens = parentCamera();
    Camera* own = gameObject().tryComponent<Camera>();
    if (!lens || !own) return;
    Camera& mine = *own;
    mine.fieldOfView = lens->fieldOfView;
    mine.nearClipPlane = lens->nearClipPlane;
    mine.farClipPlane = lens->farClipPlane;
    lens->reflection = mine.enabled && gameObject().activeInHierarchy() ? mine.targetTexture() : TextureId{};
}

void MirrorCamera::release() {
    if (Camera* lens = parentCamera()) lens->reflection = {};
}

}  // namespace eng
