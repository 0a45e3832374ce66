/*
 * Builds the rider as a jointed figure: the hips are the root, the spine carries head and arms,
 * and the legs hang from the hips. Each limb is a chain of three bones registered with the
 * Animator, so that IK can bend it. Joints and bindings are the same with or without meshes.
 */
#include "race/look/rider_model.h"

#include "platform/animation/animator.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "race/look/model_parts.h"
#include "race/look/rider_pose.h"

namespace redline {
namespace {

using ModelParts::AddShape;
using ModelParts::Plain;

// A limb bone: a box from the joint towards `toChild`, with the child joint placed there.
Transform& Bone(Transform& parent, const char* name, Vector3 at, Vector3 toChild, float thickness,
                Color color, bool meshes) {
    std::shared_ptr<Mesh> mesh;
    if (meshes) {
        MeshBuilder b;
        b.SetColor(color);
        // The box starts at the node's origin, so turning the node swings it about its joint.
        // `toChild` only shapes the box: the next bone needs the same vector as its `at`, or the
        // limb comes apart.
        ModelParts::AddBeam(b, Vector3::zero(), toChild, thickness);
        mesh = b.Build(name);
    }
    GameObject& go = AddShape(&parent, name, std::move(mesh), Plain(Color::white(), 0.15f), at);
    return go.transform();
}

std::shared_ptr<Mesh> TorsoMesh(const RiderLook& look) {
    MeshBuilder b;
    b.SetColor(look.suit);
    // Spans y = 0.01 to 0.51, which leaves the origin at the hips, where the spine node turns.
    b.AddBox({0, 0.26f, 0}, {0.36f, 0.5f, 0.22f});
    b.SetColor(look.accent);
    b.AddBox({0, 0.3f, -0.115f}, {0.3f, 0.2f, 0.02f});
    b.AddBox({0, 0.3f, 0.115f}, {0.26f, 0.08f, 0.02f});
    return b.Build("Torso");
}

std::shared_ptr<Mesh> HelmetMesh(const RiderLook& look) {
    MeshBuilder b;
    b.SetColor(look.helmet);
    b.AddSphere(Vector3::zero(), 0.15f, 8, 12);
    b.SetColor(look.accent);
    // Flattens the next sphere into a band centred at 0.1 × 0.3 = 0.03, with radius 0.15 × 1.02 =
    // 0.153: 3 mm outside the shell, so it shows.
    b.SetPlacement(Vector3::zero(), Quaternion::identity(), {1.02f, 0.3f, 1.02f});
    b.AddSphere({0, 0.1f, 0}, 0.15f, 6, 12);
    b.SetPlacement(Vector3::zero());
    b.SetColor({0.05f, 0.06f, 0.08f, 1});
    b.AddBox({0, 0.0f, 0.12f}, {0.2f, 0.07f, 0.06f});
    return b.Build("Helmet");
}

}  // namespace

RiderParts RiderModel::Build(Transform* parent, const RiderLook& look, bool meshes) {
    RiderParts parts;
    GameObject& root = GameObject::Create("Rider", parent);
    parts.root = &root;
    Transform& pelvis = root.transform();

    // Spine: torso box leaning forward from the hips.
    GameObject& spine = GameObject::Create("Spine", &pelvis);
    parts.spine = &spine.transform();
    spine.AddComponent<MeshFilter>(meshes ? TorsoMesh(look) : nullptr);
    spine.AddComponent<MeshRenderer>(Plain(Color::white(), 0.15f));
    GameObject& head = GameObject::Create("Head", &spine.transform());
    // The helmet's lower edge comes to 0.62 - 0.15 = 0.47, below the torso's top at 0.51, so no
    // neck shows as missing.
    head.transform().SetLocalPosition({0, 0.62f, 0.02f});
    head.AddComponent<MeshFilter>(meshes ? HelmetMesh(look) : nullptr);
    head.AddComponent<MeshRenderer>(Plain(Color::white(), 0.8f));

    auto* animator = &root.AddComponent<Animator>();
    for (float side : {-1.0f, 1.0f}) {
        const bool right = side > 0;
        // Arms hang forward and down, elbows out, so IK bends them the natural way.
        Transform& upper =
            Bone(spine.transform(), right ? "RightUpperArm" : "LeftUpperArm", {0.2f * side, 0.46f, 0},
                 {0.05f * side, -0.2f, 0.18f}, 0.1f, look.suit, meshes);
        // The arm is about 0.55 m to the wrist, but on the bike an upright spine leaves the
        // shoulder 0.80 m from the grip. The hands reach it only when the spine leans forward.
        Transform& lower = Bone(upper, right ? "RightForearm" : "LeftForearm", {0.05f * side, -0.2f, 0.18f},
                                {0.0f, -0.05f, 0.27f}, 0.085f, look.suit, meshes);
        Transform& hand = Bone(lower, right ? "RightHand" : "LeftHand", {0, -0.05f, 0.27f}, {0, 0, 0.08f},
                               0.09f, {0.08f, 0.08f, 0.08f, 1}, meshes);
        animator->BindLimb(right ? AvatarIKGoal::RightHand : AvatarIKGoal::LeftHand, upper, lower, hand);
        // Legs: thigh forward, shin down and back, knee ahead of the hips.
        Transform& thigh = Bone(pelvis, right ? "RightThigh" : "LeftThigh", {0.13f * side, 0, 0},
                                {0.04f * side, -0.12f, 0.38f}, 0.15f, look.suit, meshes);
        // Thigh and shin add up to about 0.82 m against 0.57 m from hip to peg, which keeps the
        // knee bent.
        Transform& shin = Bone(thigh, right ? "RightShin" : "LeftShin", {0.04f * side, -0.12f, 0.38f},
                               {0, -0.4f, -0.12f}, 0.12f, look.suit, meshes);
        Transform& foot = Bone(shin, right ? "RightFoot" : "LeftFoot", {0, -0.4f, -0.12f}, {0, -0.02f, 0.15f},
                               0.1f, {0.06f, 0.06f, 0.06f, 1}, meshes);
        animator->BindLimb(right ? AvatarIKGoal::RightFoot : AvatarIKGoal::LeftFoot, thigh, shin, foot);
        (right ? parts.rightHand : parts.leftHand) = &hand;
        (right ? parts.rightFoot : parts.leftFoot) = &foot;
    }
    auto& pose = root.AddComponent<RiderPose>();
    pose.spine = parts.spine;
    pose.head = &head.transform();
    return parts;
}

}  // namespace redline
