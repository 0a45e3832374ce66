/*
 * Builds the three things a scene needs to show a bike, a model, a camera aimed at it and a sun,
 * each returned as its root object for the caller to adjust.
 */
#include "scenes/bike_showcase.h"

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace redline::BikeShowcase {

GameObject& Model(Transform* parent, std::string name, const BikeLook& look, bool rider, bool meshes) {
    BikeParts parts = BikeModel::Build(std::move(name), parent, look, meshes);
    // The rider is built either way and only switched off, so it can be shown later without a
    // rebuild.
    if (!rider && parts.rider.root) parts.rider.root->SetActive(false);
    return *parts.root;
}

GameObject& Viewer(std::string name, Vector3 position, Vector3 target, float fieldOfView, Color background) {
    GameObject& cam = GameObject::Create(std::move(name));
    cam.transform().SetPosition(position);
    // Aimed after it is placed, since the direction depends on the position.
    cam.transform().LookAt(target);
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = fieldOfView;
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = background;
    return cam;
}

GameObject& Light() {
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    // Qualified because the function's own name hides the component type here.
    sun.AddComponent<redline::Light>(LightType::Directional);
    return sun;
}

}  // namespace redline::BikeShowcase
