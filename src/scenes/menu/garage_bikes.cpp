/*
 * Sets up the 3D objects behind the menu: the light, a floor, a menu camera with one bike, and a
 * second camera with a parent that holds one model per look. The second camera and the "AllCars"
 * root start inactive, and the manager receives references to both sets.
 */
#include "scenes/menu/garage_bikes.h"

#include <string>

#include "frontend/menu/menu_manager.h"
#include "platform/engine/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "scenes/bike_showcase.h"

namespace redline {

GameObject& BuildGarageBikes(MenuManager& menu, const std::vector<BikeLook>& looks) {
    BikeShowcase::Light();

    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<MeshFilter>(PrimitiveMesh::Plane(30, 30));
    floor.AddComponent<MeshRenderer>(Material{.color = {0.16f, 0.17f, 0.2f, 1}});

    menu.MenuCam = BikeShowcase::Viewer("MenuCam", {3.4f, 1.6f, 3.2f}, {0, 0.6f, 0});
    // Calling front() on an empty vector is undefined, so an empty list gives the menu bike a
    // default look.
    GameObject& menuBike =
        BikeShowcase::Model(nullptr, "MenuCar", looks.empty() ? BikeLook{} : looks.front(), true);
    menuBike.transform().SetPosition({-1.3f, 0, 1.4f});
    menuBike.transform().SetEulerAngles({0, 115, 0});
    menu.MenuCar = menuBike;

    GameObject& bikeCam = BikeShowcase::Viewer("BikeCam", {4.2f, 1.2f, 0}, {0, 0.3f, 0});
    bikeCam.SetActive(false);
    menu.BikeCam = bikeCam;
    GameObject& allCars = GameObject::Create("AllCars");
    GameObject& parent = GameObject::Create("BikesParent", &allCars.transform());
    // Models are added in the order of `looks`, but their names count from 1: looks[0] becomes
    // "Bike (1)".
    for (std::size_t i = 0; i < looks.size(); ++i)
        BikeShowcase::Model(&parent.transform(), "Bike (" + std::to_string(i + 1) + ")", looks[i], false);
    allCars.SetActive(false);
    menu.AllCars = allCars;
    return parent;
}

}  // namespace redline
