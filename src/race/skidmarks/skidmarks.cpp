/*
 * Wheel writers call AddSkidMark, which stores sections in a ring that overwrites its oldest entry
 * once full, and returns a running number that the writer hands back to chain its next section.
 * LateUpdate turns the ring into the mesh when the updated flag is set. Awake has to size the ring
 * first; until then AddSkidMark refuses every section with -1.
 */
#include "race/skidmarks/skidmarks.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "race/skidmarks/skidmark_mesh.h"
#include "race/skidmarks/wheel_skidmarks.h"

namespace redline {

void Skidmarks::Awake() {
    if (maxMarks < 1) {
        Log::Error("Skidmarks: maxMarks " + std::to_string(maxMarks) + " is not a ring size, using " +
                   std::to_string(kDefaultMaxMarks));
        maxMarks = kDefaultMaxMarks;
    }
    skidmarks.assign(static_cast<std::size_t>(maxMarks), markSection{});
    auto* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<MeshFilter>();
    if (!filter->mesh) filter->mesh = std::make_shared<Mesh>("Skidmarks");
}

void Skidmarks::Start() {
    // The mesh is built in world coordinates.
    if (transform().position() != Vector3::zero()) transform().SetPosition(Vector3::zero());
}

Mesh* Skidmarks::mesh() const {
    auto* filter = gameObject().GetComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

// Section numbers keep growing past the ring size and the modulo finds the slot: with 1024
// sections, number 1030 goes to slot 6, over number 6, and 1030 is returned.
int Skidmarks::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex) {
    intensity = std::min(intensity, 1.0f);
    if (intensity < 0 || skidmarks.empty()) return -1;
    const int ringSize = static_cast<int>(skidmarks.size());
    // Any other negative number would index outside the ring; it can only mean a trail's start.
    if (lastIndex < 0) lastIndex = -1;

    markSection& curr = skidmarks[numMarks % ringSize];
    curr.pos = pos + normal * groundOffset;
    curr.normal = normal;
    curr.intensity = intensity;
    curr.lastIndex = lastIndex;

    // The edges need a direction of travel, so a trail's first section gets none here and waits
    // for the second. The cross product is at right angles to both travel and normal; a width of
    // 0.275 puts the edges 0.1375 to either side.
    if (lastIndex != -1) {
        markSection& last = skidmarks[lastIndex % ringSize];
        const Vector3 across = Vector3::Cross(curr.pos - last.pos, normal).normalized();
        curr.posl = curr.pos + across * markWidth * 0.5f;
        curr.posr = curr.pos - across * markWidth * 0.5f;
        curr.tangent = Vector4(across.x, across.y, across.z, 1);
        if (last.lastIndex == -1) {
            // The trail's opening section takes this one's edges: its first segment has no length.
            last.tangent = curr.tangent;
            last.posl = curr.posl;
            last.posr = curr.posr;
        }
    }

    ++numMarks;
    updated = true;
    return numMarks - 1;
}

void Skidmarks::LateUpdate() {
    // The search for wheels runs once, on the first late update; wheels created after that get no
    // writer from here.
    if (!skidmake) {
        GiveWritersToWheels();
        skidmake = true;
    }
    if (!updated) return;
    updated = false;
    if (Mesh* target = mesh()) BuildSkidmarkMesh(skidmarks, numMarks, *target);
}

void Skidmarks::GiveWritersToWheels() {
    for (WheelCollider* wheel : GameObject::FindObjectsOfType<WheelCollider>())
        if (!wheel->gameObject().GetComponent<WheelSkidmarks>())
            wheel->gameObject().AddComponent<WheelSkidmarks>();
}

void Skidmarks::Describe(nlohmann::json& fields) const {
    fields["maxMarks"] = maxMarks;
    fields["numMarks"] = numMarks;
    fields["skidmake"] = skidmake;
    if (Mesh* m = mesh()) fields["triangles"] = m->triangleCount();
}

}  // namespace redline
