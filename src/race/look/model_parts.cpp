/*
 * Makes mesh-showing objects, box beams and simple materials. Beams gather in a caller's
 * MeshBuilder; the mesh built from it goes with a material to AddShape, which attaches both to a
 * new child object.
 */
#include "race/look/model_parts.h"

#include <cmath>

#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace redline::ModelParts {

GameObject& AddShape(Transform* parent, std::string name, std::shared_ptr<Mesh> mesh, Material material,
                     Vector3 localPosition) {
    GameObject& go = GameObject::Create(std::move(name), parent);
    go.transform().SetLocalPosition(localPosition);
    go.AddComponent<MeshFilter>(std::move(mesh));
    go.AddComponent<MeshRenderer>(material);
    return go;
}

void AddBeam(MeshBuilder& b, Vector3 from, Vector3 to, float thickness) {
    Vector3 d = to - from;
    float len = d.magnitude();
    // Coincident ends add nothing, which also keeps the divisions by len away from zero.
    if (len < 1e-5f) return;
    // An up vector nearly parallel to the beam would leave its roll undefined, so beams within
    // about 8 degrees of vertical use forward.
    Quaternion q =
        Quaternion::LookRotation(d / len, std::fabs(d.y) / len > 0.99f ? Vector3::forward() : Vector3::up());
    Vector3 mid = (from + to) * 0.5f;
    // Half-extents along the beam's own axes: each one offsets its two faces and spans the other
    // four.
    Vector3 h[3] = {q * Vector3(thickness * 0.5f, 0, 0), q * Vector3(0, thickness * 0.5f, 0),
                    q * Vector3(0, 0, len * 0.5f)};
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            Vector3 n = h[axis].normalized() * s;
            Vector3 c = mid + h[axis] * s;
            Vector3 u = h[(axis + 1) % 3], v = h[(axis + 2) % 3];
            b.AddQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
}

Material Plain(Color color, float specular) {
    Material m;
    m.color = color;
    m.specular = specular;
    return m;
}

Material Glowing(Color color, Color emission) {
    Material m;
    m.color = color;
    m.emission = emission;
    m.specular = 0.6f;
    return m;
}

}  // namespace redline::ModelParts
