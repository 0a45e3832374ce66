/*
 * Picks the camera that renders and turns its pose and lens settings into matrices and point
 * conversions. Both conversions start from renderPosition and renderRotation, so a shake moves
 * picked points and drawn points alike. The projection and the way back use the same fov clamp and
 * aspect fallback, and must change together to stay inverses.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_search.h"
#include "platform/engine/transform.h"
#include "platform/render/camera_shake.h"

namespace redline {
namespace {

// Every camera of the loaded scenes in scene order, active or not. Each bike asks for the current
// camera every frame to pan its sounds; searching the whole hierarchy each time was most of a
// headless race's work.
class SceneCameras : public EngineSystem {
  public:
    const std::vector<Camera*>& All() {
        return search_.Get([] {
            std::vector<Camera*> all;
            for (Scene* s : Scene::Loaded())
                for (const auto& root : s->roots())
                    for (Camera* c : root->GetComponentsInChildren<Camera>(true)) all.push_back(c);
            return all;
        });
    }

  private:
    HierarchySearch<Camera> search_;
};

}  // namespace

Camera* Camera::Current() {
    Camera* best = nullptr;
    for (Camera* c : Engine::current().System<SceneCameras>().All())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    float fov = Mathf::Clamp(fieldOfView, 1, 179);
    float n = std::max(nearClipPlane, 0.01f);
    // Far stays beyond near because Perspective divides by f - n.
    float f = std::max(farClipPlane, n + 0.01f);
    return Matrix4x4::Perspective(fov, aspect > 0 ? aspect : 1, n, f);
}

Vector3 Camera::renderPosition() const {
    Vector3 p = transform().position();
    if (auto* shake = gameObject().GetComponent<CameraShake>(); shake && shake->isActiveAndEnabled())
        p += transform().rotation() * shake->positionOffset();
    return p;
}

Quaternion Camera::renderRotation() const {
    Quaternion q = transform().rotation();
    if (auto* shake = gameObject().GetComponent<CameraShake>(); shake && shake->isActiveAndEnabled())
        q = q * Quaternion::Euler(shake->rotationOffset());
    return q;
}

Matrix4x4 Camera::ViewMatrix() const {
    return Matrix4x4::View(renderPosition(), renderRotation());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world, float aspect) const {
    Vector3 view = ViewMatrix().MultiplyPoint(world);
    Vector3 ndc = ProjectionMatrix(aspect).MultiplyPoint(view);
    // Depth comes from view space, before the divide, so it is negative behind the camera.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport, float aspect) const {
    // With fov 90, aspect 2 and viewport (1, 0.5, 10), the half sizes are 10 and 20 and `ahead` is
    // (20, 0, 10).
    const float halfHeight = std::tan(Mathf::Clamp(fieldOfView, 1, 179) * 0.5f * Mathf::Deg2Rad) * viewport.z;
    const float halfWidth = halfHeight * (aspect > 0 ? aspect : 1);
    const Vector3 ahead{(viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, viewport.z};
    return renderPosition() + renderRotation() * ahead;
}

}  // namespace redline
