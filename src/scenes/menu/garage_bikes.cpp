#include "scenes/menu/garage_bikes.h"

#include <string>

#include "frontend/menu/menu_manager.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "race/look/bike_model.h"

namespace redline {
namespace {

// The race's own generated model of a bike; the garage shows it without its rider.
GameObject& Bike(Transform* parent, std::string name, const BikeLook& look, bool rider) {
    BikeParts parts = BikeModel::Build(std::move(name), parent, look);
    if (!rider && parts.rider.root) parts.rider.root->SetActive(false);
    return *parts.root;
}

GameObject& Viewer(std::string name, Vector3 position, Vector3 target) {
    GameObject& cam = GameObject::Create(std::move(name));
    cam.transform().SetPosition(position);
    cam.transform().LookAt(target);
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 40;
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = {0.05f, 0.06f, 0.09f, 1};
    return cam;
}

}  // namespace

GameObject& BuildGarageBikes(MenuManager& menu, const std::vector<BikeLook>& looks) {
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>(LightType::Directional);

    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<MeshFilter>(PrimitiveMesh::Plane(30, 30));
    floor.AddComponent<MeshRenderer>(Material{.color = {0.16f, 0.17f, 0.2f, 1}});

    menu.MenuCam = Viewer("MenuCam", {3.4f, 1.6f, 3.2f}, {0, 0.6f, 0});
    GameObject& menuBike = Bike(nullptr, "MenuCar", looks.empty() ? BikeLook{} : looks.front(), true);
    menuBike.transform().SetPosition({-1.3f, 0, 1.4f});
    menuBike.transform().SetEulerAngles({0, 115, 0});
    menu.MenuCar = menuBike;

    GameObject& bikeCam = Viewer("BikeCam", {4.2f, 1.2f, 0}, {0, 0.3f, 0});
    bikeCam.SetActive(false);
    menu.BikeCam = bikeCam;
    GameObject& allCars = GameObject::Create("AllCars");
    GameObject& parent = GameObject::Create("BikesParent", &allCars.transform());
    for (std::size_t i = 0; i < looks.size(); ++i)
        Bike(&parent.transform(), "Bike (" + std::to_string(i + 1) + ")", looks[i], false);
    allCars.SetActive(false);
    menu.AllCars = allCars;
    return parent;
}

}  // namespace redline
