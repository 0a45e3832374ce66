/*
 * Fills the track with its small objects under one "Props" parent. The skid-mark holder and the
 * measuring aid are built first and in every case; the marshal, truck and turntable follow when
 * scenery is wanted. The truck and turntable are vertex-coloured meshes on a plain white material,
 * and a component added at the end gives them their behaviour.
 */
#include "scenes/tracks/track_props.h"

#include "platform/engine/game_object.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "race/content/bike_content.h"
#include "race/look/bike_model.h"
#include "race/look/model_parts.h"
#include "race/props/distance_calculator.h"
#include "race/props/police_lights.h"
#include "race/props/rotate_around.h"
#include "race/props/track_runner.h"
#include "race/skidmarks/skidmarks.h"
#include "scenes/tracks/track_ground.h"
#include "scenes/tracks/track_theme.h"

namespace redline {
namespace {

void BuildSkidmarks(Transform& parent) {
    GameObject& holder = GameObject::Create("Skidmarks", &parent);
    holder.AddComponent<MeshFilter>();
    // Alpha blending lets the road show through where a mark is faint, and double-sided drawing
    // keeps a mark visible whichever way its triangles wind.
    Material dark{.color = Color::black(), .specular = 0, .blend = BlendMode::Alpha, .doubleSided = true};
    holder.AddComponent<MeshRenderer>(dark);
    holder.AddComponent<Skidmarks>();
}

// The two end markers are children of the aid, which holds their transforms; they lie on the
// centre line at z 0 and at the strip length.
void BuildDistanceAid(Transform& parent, float stripLength) {
    GameObject& aid = GameObject::Create("distancecal", &parent);
    auto& measure = aid.AddComponent<distancecal>();
    GameObject& start = GameObject::Create("startpos", &aid.transform());
    start.transform().SetPosition({0, TrackGround::kRoadTop, 0});
    GameObject& end = GameObject::Create("endPos", &aid.transform());
    end.transform().SetPosition({0, TrackGround::kRoadTop, stripLength});
    measure.startpos = &start.transform();
    measure.endPos = &end.transform();
}

constexpr int kMarshalLook = 14;  // the police paint of bikes.json's looks

// A parked police bike beside the start, lights flashing, siren off.
void BuildMarshal(Transform& parent) {
    BikeParts parts = BikeModel::Build("PoliceMarshal", &parent, BikeContent::Shared().Look(kMarshalLook));
    // At x 9.5 the bike stands outside the right-hand wall, whose outer face is at 7.55, and 6 m
    // short of the start line.
    parts.root->transform().SetPosition({9.5f, TrackGround::kRoadTop, -6});
    parts.root->transform().SetEulerAngles({0, -30, 0});
    parts.backLights->SetActive(false);
    auto& police = parts.root->AddComponent<PoliceLights>();
    // The lamps are picked by object name, so the bike model must keep "RedLight" and "BlueLight";
    // a light with another name is left alone.
    for (Light* light : parts.root->GetComponentsInChildren<Light>(true)) {
        if (light->gameObject().name == "RedLight") police.RedLights.emplace_back(light);
        if (light->gameObject().name == "BlueLight") police.BlueLights.emplace_back(light);
    }
}

void BuildTruck(Transform& parent) {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        b.SetColor({0.85f, 0.85f, 0.82f, 1});
        b.AddBox({0, 2.0f, -1.5f}, {2.4f, 2.8f, 7});
        b.SetColor({0.15f, 0.35f, 0.7f, 1});
        b.AddBox({0, 1.5f, 3.0f}, {2.4f, 2.2f, 2});
        b.SetColor({0.08f, 0.08f, 0.09f, 1});
        // Three axles with a wheel block on both sides, 1 m high and centred at 0.5, so that they
        // touch the ground at the truck's origin height.
        for (float z : {-3.5f, 0.5f, 3.0f})
            for (float x : {-1.1f, 1.1f}) b.AddBox({x, 0.5f, z}, {0.4f, 1, 1});
        return b.Build("Truck");
    }();
    GameObject& truck =
        ModelParts::AddShape(&parent, "Runner", mesh, ModelParts::Plain(Color::white(), 0.3f));
    truck.transform().SetPosition({-13, TrackGround::kRoadTop, -30});
    truck.AddComponent<Runner>();
}

void BuildTurntable(Transform& parent, const TrackTheme& theme, float stripLength) {
    // The mesh depends on the theme, so unlike the truck's it is built anew on each call and not
    // kept in a static.
    MeshBuilder b;
    b.SetColor({0.9f, 0.6f, 0.1f, 1});
    if (theme.look.setting == TrackSetting::Dock) {
        b.AddBox({0, 15, 0}, {1.5f, 30, 1.5f});   // crane tower
        // The jib reaches from 12 - 17 = -5 to 12 + 17 = 29 along z, a short arm and a long one,
        // while the tower stays on the object's origin.
        b.AddBox({0, 30, 12}, {1.2f, 1.2f, 34});  // jib
    } else {
        b.SetColor({0.92f, 0.92f, 0.9f, 1});
        b.AddCylinder({0, 20, 0}, 0.8f, 40, 10);  // turbine mast
        b.AddBox({0, 40, 0.8f}, {1.5f, 1.5f, 2.5f});
        for (int blade = 0; blade < 3; ++blade)
            b.AddBox({0, 40 + 7.0f * (blade == 0) - 3.5f * (blade != 0), 2}, {0.6f, 14, 0.3f});
    }
    GameObject& table = ModelParts::AddShape(&parent, "rotateAround", b.Build("Turntable"),
                                             ModelParts::Plain(Color::white(), 0.2f));
    table.transform().SetPosition({-60, TrackGround::kRoadTop, stripLength * 0.6f});
    table.AddComponent<rotateAround>();
}

}  // namespace

void TrackProps::Build(Transform& parent, const TrackTheme& theme, float stripLength, bool scenery) {
    GameObject& props = GameObject::Create("Props", &parent);
    Transform& t = props.transform();
    BuildSkidmarks(t);
    BuildDistanceAid(t, stripLength);
    if (!scenery) return;
    BuildMarshal(t);
    BuildTruck(t);
    BuildTurntable(t, theme, stripLength);
}

}  // namespace redline
