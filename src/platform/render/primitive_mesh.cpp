/*
 * Each function fills its own MeshBuilder at the origin and returns the built mesh, so calls share
 * no state. The simple shapes are one Add call each. Wheel combines several, and order matters
 * there: a colour or placement holds for the parts added after it.
 */
#include "platform/render/primitive_mesh.h"

#include <cmath>

#include "platform/render/mesh_builder.h"

namespace redline::PrimitiveMesh {

std::shared_ptr<Mesh> Box(Vector3 size) {
    MeshBuilder b;
    b.AddBox(Vector3::zero(), size);
    return b.Build("Box");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    b.AddCylinder(Vector3::zero(), radius, height, segments);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments) {
    MeshBuilder b;
    b.AddSphere(Vector3::zero(), radius, rings, segments);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Plane(float width, float depth) {
    MeshBuilder b;
    b.AddPlane(Vector3::zero(), width, depth);
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    MeshBuilder b;
    b.AddCone(Vector3::zero(), radius, height, segments);
    return b.Build("Cone");
}

std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius) {
    MeshBuilder b;
    b.AddTorus(Vector3::zero(), majorRadius, minorRadius);
    return b.Build("Torus");
}

std::shared_ptr<Mesh> Wheel(float radius, float width, Color tyre, Color rim) {
    MeshBuilder b;
    // The tube's outer edge lands on `radius`: 0.32 and 0.12 give a 0.06 tube around a 0.26 ring.
    float tube = width * 0.5f;
    b.SetColor(tyre);
    b.AddTorus(Vector3::zero(), radius - tube, tube, 24, 8);
    b.SetColor(rim);
    Quaternion alongX = Quaternion::Euler(0, 0, 90);
    b.SetPlacement(Vector3::zero(), alongX);
    b.AddCylinder(Vector3::zero(), radius * 0.18f, width * 0.9f, 10);
    // Drops the hub's quarter turn, which would otherwise tilt the rim out of the tyre's plane.
    b.SetPlacement(Vector3::zero());
    b.AddTorus(Vector3::zero(), radius - width * 1.05f, width * 0.12f, 24, 5);
    // Five spokes: thin boxes from the hub to the rim.
    float spoke = radius - width * 1.1f;
    for (int i = 0; i < 5; ++i) {
        float a = 72.0f * i;
        b.SetPlacement(Vector3::zero(), Quaternion::Euler(a, 0, 0));
        // Centred half its length out, so it starts at the axle; with the defaults it ends at
        // 0.188, within the rim's tube (0.180 to 0.208).
        b.AddBox(Vector3(0, spoke * 0.5f, 0), Vector3(width * 0.25f, spoke, width * 0.18f));
    }
    return b.Build("Wheel");
}

}  // namespace redline::PrimitiveMesh
