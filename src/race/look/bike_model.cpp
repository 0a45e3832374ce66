/*
 * Builds a bike as a tree of nodes under one root and returns pointers to the parts other code
 * moves or switches. BodyMesh bakes frame, engine, tank and style bodywork into one mesh with a
 * colour per part; wheels, lamps, emitters and hand and foot markers get nodes of their own.
 * Wheel, lens and lamp meshes are created once and shared, so differences between bikes have to go
 * into the node, the material or the body mesh.
 */
#include "race/look/bike_model.h"

#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "race/look/model_parts.h"

namespace redline {
namespace {

using ModelParts::AddBeam;
using ModelParts::AddShape;
using ModelParts::Glowing;
using ModelParts::Plain;

// Fork, swing arm, front fender, wheels and dust emitter follow this value, with the axles at z =
// 0.71 and -0.71. Fairing, lamps, seat and markers use plain numbers and stay put when it changes.
constexpr float kWheelBase = 1.42f;  // m between the axles
constexpr float kRadius = 0.32f;     // m

// The builder keeps its colour and placement until they are set again. Hence each tilted or scaled
// part is followed by a reset to the origin; without it the next part would be shifted and turned
// too.
std::shared_ptr<Mesh> BodyMesh(const BikeLook& look) {
    const Color chrome{0.78f, 0.8f, 0.84f, 1}, black{0.05f, 0.05f, 0.06f, 1}, metal{0.32f, 0.33f, 0.36f, 1};
    float rearZ = -kWheelBase / 2, frontZ = kWheelBase / 2;
    MeshBuilder b;
    // Frame: steering head to swing-arm pivot, and the sub-frame under the seat.
    b.SetColor(look.frame);
    for (float x : {-0.09f, 0.09f}) {
        AddBeam(b, {x, 0.86f, 0.5f}, {x, 0.48f, -0.22f}, 0.06f);
        AddBeam(b, {x, 0.48f, -0.22f}, {x, kRadius, rearZ}, 0.055f);  // swing arm
        AddBeam(b, {x, 0.78f, -0.15f}, {x, 0.9f, -0.62f}, 0.04f);     // sub-frame
    }
    // Fork: two chrome legs to the front axle.
    b.SetColor(chrome);
    for (float x : {-0.085f, 0.085f}) AddBeam(b, {x, 0.92f, 0.52f}, {x, kRadius, frontZ}, 0.05f);
    b.AddBox({0, 0.93f, 0.53f}, {0.24f, 0.05f, 0.08f});  // top clamp
    // Engine: block, cylinders, sump.
    b.SetColor(metal);
    b.AddBox({0, 0.47f, 0.05f}, {0.3f, 0.28f, 0.42f});
    b.SetColor({0.22f, 0.22f, 0.24f, 1});
    b.SetPlacement({0, 0.66f, 0.16f}, Quaternion::Euler(-25, 0, 0));
    b.AddBox(Vector3::zero(), {0.28f, 0.2f, 0.18f});
    b.SetPlacement(Vector3::zero());
    // Exhaust: header and silencer on the right.
    b.SetColor(chrome);
    AddBeam(b, {0.1f, 0.42f, 0.2f}, {0.16f, 0.34f, -0.3f}, 0.05f);
    // The turn lays the cylinder almost flat, with its rear end at about y = 0.51, z = -0.79.
    // Build puts the nitro flame just behind that point, so move the two together.
    b.SetPlacement({0.2f, 0.46f, -0.55f}, Quaternion::Euler(-78, 0, 0));
    b.AddCylinder(Vector3::zero(), 0.065f, 0.5f, 12);
    b.SetPlacement(Vector3::zero());
    // Tank, seat and tail.
    b.SetColor(look.body);
    // Scales a unit sphere, so these are half-sizes: the tank is 0.4 m wide, 0.28 m high and 0.6 m
    // long.
    b.SetPlacement({0, 0.95f, 0.2f}, Quaternion::Euler(8, 0, 0), {0.2f, 0.14f, 0.3f});
    b.AddSphere(Vector3::zero(), 1, 8, 12);
    b.SetPlacement(Vector3::zero());
    b.SetColor(look.accent);
    b.AddBox({0, 0.98f, 0.2f}, {0.06f, 0.2f, 0.5f});  // tank stripe
    b.SetColor(black);
    b.AddBox({0, 0.93f, -0.22f}, {0.28f, 0.08f, 0.46f});
    b.SetColor(look.body);
    b.SetPlacement({0, 0.98f, -0.58f}, Quaternion::Euler(-12, 0, 0));
    b.AddBox(Vector3::zero(), {0.24f, 0.12f, 0.32f});
    b.SetPlacement(Vector3::zero());
    // Fenders.
    b.SetColor(look.body);
    // The placement sits by the axle and the box about a wheel radius above it, so the angle
    // swings the fender around the wheel instead of tilting it on the spot.
    b.SetPlacement({0, kRadius + 0.02f, frontZ + 0.02f}, Quaternion::Euler(-20, 0, 0));
    b.AddBox({0, kRadius * 0.95f, 0}, {0.14f, 0.03f, 0.34f});
    b.SetPlacement(Vector3::zero());
    // Police shares the Sport fairing and gets its red and blue lamps in Build. A style without a
    // case here has only the common parts. The cases leave different colours set, so whatever
    // follows must set its own.
    switch (look.style) {
        case BikeStyle::Sport:
        case BikeStyle::Police: {
            // Full fairing: nose, side panels, screen.
            b.SetColor(look.body);
            b.SetPlacement({0, 0.86f, 0.6f}, Quaternion::Euler(-20, 0, 0), {0.22f, 0.2f, 0.22f});
            b.AddSphere(Vector3::zero(), 1, 8, 12);
            b.SetPlacement(Vector3::zero());
            for (float x : {-0.16f, 0.16f}) {
                b.SetPlacement({x, 0.62f, 0.28f}, Quaternion::Euler(-10, 0, 0));
                b.AddBox(Vector3::zero(), {0.03f, 0.34f, 0.6f});
                b.SetPlacement(Vector3::zero());
            }
            b.SetColor(look.accent);
            // The panel's outer face is at 0.16 + 0.015 = 0.175 m and this strip reaches 0.1785 m.
            // Standing 3.5 mm proud keeps the two faces out of one plane, where they would
            // flicker.
            for (float x : {-0.176f, 0.176f}) b.AddBox({x, 0.62f, 0.3f}, {0.005f, 0.08f, 0.5f});
            b.SetColor({0.2f, 0.25f, 0.3f, 1});
            b.SetPlacement({0, 1.05f, 0.62f}, Quaternion::Euler(-55, 0, 0));
            b.AddBox(Vector3::zero(), {0.26f, 0.02f, 0.2f});
            b.SetPlacement(Vector3::zero());
            break;
        }
        case BikeStyle::Naked:
            b.SetColor(black);
            b.AddSphere({0, 0.9f, 0.66f}, 0.09f, 6, 10);  // round lamp housing
            b.SetColor(look.accent);
            b.AddBox({0, 1.0f, 0.58f}, {0.18f, 0.08f, 0.04f});
            break;
        case BikeStyle::Cruiser:
            b.SetColor(chrome);
            b.AddSphere({0, 0.86f, 0.68f}, 0.1f, 6, 10);
            b.SetColor(look.body);
            b.AddBox({0, 0.86f, -0.45f}, {0.3f, 0.06f, 0.5f});  // long low rear
            break;
    }
    // Handlebar with grips.
    b.SetColor(black);
    AddBeam(b, {-0.32f, 1.0f, 0.47f}, {0.32f, 1.0f, 0.47f}, 0.03f);
    // Foot pegs.
    b.SetColor(chrome);
    for (float x : {-0.22f, 0.22f}) AddBeam(b, {x * 0.5f, 0.42f, -0.12f}, {x, 0.42f, -0.12f}, 0.025f);
    return b.Build("BikeBody");
}

Transform& Marker(Transform& parent, const char* name, Vector3 at) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    return go.transform();
}

}  // namespace

BikeParts BikeModel::Build(std::string name, Transform* parent, const BikeLook& look, bool meshes) {
    BikeParts parts;
    GameObject& root = GameObject::Create(std::move(name), parent);
    parts.root = &root;
    Transform& t = root.transform();
    AddShape(&t, "Body", meshes ? BodyMesh(look) : nullptr, Plain(Color::white(), 0.5f));

    static std::shared_ptr<Mesh> wheel = PrimitiveMesh::Wheel(kRadius, 0.13f);
    parts.frontWheel =
        &AddShape(&t, "FrontWheelMesh", wheel, Plain(Color::white(), 0.3f), {0, kRadius, kWheelBase / 2})
             .transform();
    parts.rearWheel =
        &AddShape(&t, "RearWheelMesh", wheel, Plain(Color::white(), 0.3f), {0, kRadius, -kWheelBase / 2})
             .transform();
    // The mesh is shared with the front wheel, so the size comes from the node: 0.13 × 1.25 =
    // 0.1625 m wide. Code that spins the wheel must keep this scale.
    parts.rearWheel->SetLocalScale({1.25f, 1.02f, 1.02f});  // fatter rear tyre

    // Carries the grips, 4 cm inside the ends of the drawn bar. The bar itself is in the body
    // mesh, so turning this node moves the grips but not the bar.
    parts.handlebar = &Marker(t, "Handlebar", {0, 1.0f, 0.47f});
    parts.rightGrip = &Marker(*parts.handlebar, "rightHand", {0.28f, 0, 0});
    parts.leftGrip = &Marker(*parts.handlebar, "leftHand", {-0.28f, 0, 0});
    parts.rightPeg = &Marker(t, "rightFoot", {0.21f, 0.44f, -0.1f});
    parts.leftPeg = &Marker(t, "leftFoot", {-0.21f, 0.44f, -0.1f});

    // Headlight: lens and a spot light along the road.
    static std::shared_ptr<Mesh> lens = PrimitiveMesh::Sphere(0.06f, 6, 10);
    GameObject& head = AddShape(&t, "HeadLight", lens, Glowing({1, 1, 0.9f, 1}, {1.2f, 1.15f, 0.95f, 1}),
                                {0, 0.88f, look.style == BikeStyle::Cruiser ? 0.78f : 0.8f});
    auto& spot = head.AddComponent<Light>(LightType::Spot);
    spot.color = {1, 0.95f, 0.8f, 1};
    spot.intensity = 2.5f;
    spot.range = 30;
    spot.spotAngle = 50;
    // Tips the beam 6 degrees down: from 0.88 m up, its axis meets a level road about 8.4 m ahead.
    head.transform().SetLocalEulerAngles({6, 0, 0});
    parts.headLight = &head;

    // Tail lamp (evening) and the brake light, whose intensity the bike drives.
    static std::shared_ptr<Mesh> lamp = PrimitiveMesh::Box({0.12f, 0.05f, 0.03f});
    GameObject& back = AddShape(&t, "BacklightsObj", lamp,
                                Glowing({1, 0.1f, 0.1f, 1}, {0.9f, 0.05f, 0.05f, 1}), {0, 1.0f, -0.76f});
    auto& tail = back.AddComponent<Light>(LightType::Point);
    tail.color = {1, 0.1f, 0.05f, 1};
    tail.intensity = 1;
    tail.range = 3;
    parts.backLights = &back;
    GameObject& brake =
        AddShape(&t, "BrakeLight", lamp, Glowing({0.5f, 0.05f, 0.05f, 1}, {0.35f, 0.02f, 0.02f, 1}),
                 {0, 0.94f, -0.78f});
    parts.brakeLight = &brake.AddComponent<Light>(LightType::Point);
    parts.brakeLight->color = {1, 0.05f, 0.02f, 1};
    parts.brakeLight->intensity = 0;
    parts.brakeLight->range = 4;

    if (look.style == BikeStyle::Police) {
        for (auto [x, color] :
             {std::pair{-0.12f, Color(1, 0.1f, 0.1f, 1)}, std::pair{0.12f, Color(0.1f, 0.3f, 1, 1)}}) {
            // BikeParts has no pointer to these two lamps, so code that flashes them has to find
            // them in the tree; renaming the nodes can break that. Their lights start at intensity
            // 0.
            GameObject& lb = AddShape(&t, x < 0 ? "RedLight" : "BlueLight", lamp,
                                      Glowing(color, Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f)),
                                      {x, 1.12f, -0.66f});
            auto& l = lb.AddComponent<Light>(LightType::Point);
            l.color = color;
            l.intensity = 0;
            l.range = 6;
        }
    }

    // Nitro flame at the silencer's end and dust behind the rear tyre.
    GameObject& flame = GameObject::Create("NitroFlame", &t);
    flame.transform().SetLocalPosition({0.2f, 0.5f, -0.82f});
    flame.transform().SetLocalEulerAngles({0, 180, 0});
    auto& fp = flame.AddComponent<ParticleSystem>();
    // The flame is held back by a zero rate, the dust below by its emission flag with the rate
    // left at 60. ParticleLooks sets all these fields again when it applies a known effect.
    fp.emissionRate = 0;
    fp.startColor = {0.35f, 0.55f, 1, 0.9f};
    fp.startSize = 0.14f;
    fp.startSpeed = 3.5f;
    fp.startLifetime = 0.16f;
    fp.coneAngle = 8;
    fp.endSize = 0.4f;
    fp.blend = BlendMode::Additive;
    parts.nitroFlame = &fp;

    GameObject& dust = GameObject::Create("WheelParticle", &t);
    // At 6 cm above the road the rear tyre's surface is about 0.20 m behind the axle, so 0.25 m
    // puts the emitter just clear of it.
    dust.transform().SetLocalPosition({0, 0.06f, -kWheelBase / 2 - 0.25f});
    dust.transform().SetLocalEulerAngles({-35, 180, 0});
    auto& dp = dust.AddComponent<ParticleSystem>();
    dp.enableEmission = false;
    dp.emissionRate = 60;
    dp.startColor = {0.72f, 0.7f, 0.68f, 0.5f};
    dp.startSize = 0.35f;
    dp.startSpeed = 2.5f;
    dp.startLifetime = 1.1f;
    dp.coneAngle = 30;
    dp.endSize = 4;
    dp.damping = 1.5f;
    dp.gravityModifier = -0.05f;
    parts.wheelDust = &dp;

    // The rider sits on the seat.
    parts.rider = RiderModel::Build(&t, look.rider, meshes);
    // The rider's origin is the hips, 3 cm above the seat's top at 0.93 + 0.04 = 0.97 m. Hands and
    // feet are not pinned here; the result carries both the limbs and their markers.
    parts.rider.root->transform().SetLocalPosition({0, 1.0f, -0.18f});
    parts.wheelRadius = kRadius;
    return parts;
}

}  // namespace redline
