#include "scenes/menu/garage_bikes.h"

#include <algorithm>
#include <string>

#include "frontend/menu/menu_manager.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"

namespace redline {
namespace {

constexpr float kWheelRadius = 0.32f;  // m
constexpr float kWheelBase = 1.4f;     // m between the axles

Color PaintOf(int bike, int bikeCount) {
    // Paints walk around the colour wheel so neighbouring bikes look different.
    float hue = static_cast<float>((bike * 7) % bikeCount) / static_cast<float>(bikeCount);
    auto channel = [hue](float offset) {
        float x = hue + offset;
        x -= static_cast<float>(static_cast<int>(x));
        float d = x < 0.5f ? x : 1 - x;  // 0..0.5
        return 0.15f + 1.6f * std::max(0.0f, 0.5f - 1.5f * d);
    };
    return {std::min(channel(0), 1.0f), std::min(channel(1.0f / 3), 1.0f), std::min(channel(2.0f / 3), 1.0f),
            1};
}

GameObject& BikeModel(Transform* parent, std::string name, Color paint) {
    GameObject& bike = GameObject::Create(std::move(name), parent);
    MeshBuilder body;
    body.SetColor(paint);
    body.AddBox({0, 0.62f, 0.05f}, {0.34f, 0.34f, 0.9f});    // tank and frame
    body.AddBox({0, 0.78f, -0.45f}, {0.30f, 0.12f, 0.55f});  // seat
    body.AddBox({0, 0.80f, 0.58f}, {0.36f, 0.30f, 0.22f});   // fairing
    body.SetColor({0.12f, 0.12f, 0.14f, 1});
    body.AddBox({0, 0.40f, -0.10f}, {0.30f, 0.26f, 0.50f});  // engine
    body.AddCylinder({0, 0.65f, 0.62f}, 0.03f, 0.7f);        // fork
    body.AddBox({0, 1.00f, 0.55f}, {0.62f, 0.04f, 0.04f});   // handlebar
    bike.AddComponent<MeshFilter>(body.Build("GarageBike"));
    bike.AddComponent<MeshRenderer>();
    for (float z : {kWheelBase / 2, -kWheelBase / 2}) {
        GameObject& wheel = GameObject::Create(z > 0 ? "WheelFront" : "WheelBack", &bike.transform());
        wheel.transform().SetLocalPosition({0, kWheelRadius, z});
        wheel.AddComponent<MeshFilter>(PrimitiveMesh::Wheel(kWheelRadius));
        wheel.AddComponent<MeshRenderer>();
    }
    return bike;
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

GameObject& BuildGarageBikes(MenuManager& menu, int bikeCount) {
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>(LightType::Directional);

    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<MeshFilter>(PrimitiveMesh::Plane(30, 30));
    floor.AddComponent<MeshRenderer>(Material{.color = {0.16f, 0.17f, 0.2f, 1}});

    menu.MenuCam = Viewer("MenuCam", {3.4f, 1.6f, 3.2f}, {0, 0.6f, 0});
    GameObject& menuBike = BikeModel(nullptr, "MenuCar", PaintOf(1, bikeCount));
    menuBike.transform().SetEulerAngles({0, 25, 0});
    menu.MenuCar = menuBike;

    GameObject& bikeCam = Viewer("BikeCam", {3.8f, 1.3f, 0}, {0, 0.55f, 0});
    bikeCam.SetActive(false);
    menu.BikeCam = bikeCam;
    GameObject& allCars = GameObject::Create("AllCars");
    GameObject& parent = GameObject::Create("BikesParent", &allCars.transform());
    for (int bike = 1; bike <= bikeCount; ++bike)
        BikeModel(&parent.transform(), "Bike (" + std::to_string(bike) + ")", PaintOf(bike, bikeCount));
    allCars.SetActive(false);
    menu.AllCars = allCars;
    return parent;
}

}  // namespace redline
