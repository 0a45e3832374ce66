#pragma once
// The scene's skid-mark holder: one dynamic mesh in world coordinates built from a fixed ring of
// mark sections. Wheel writers add sections during the physics steps; the mesh is rebuilt at most
// once per frame, in the late update, and only when something was added.
//
// The holder must sit unrotated and unscaled (it moves itself to the origin at start) and needs a
// MeshRenderer beside its MeshFilter to be seen; the mark colour is the vertex colour's alpha.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "race/skidmarks/mark_section.h"

namespace redline {

class Mesh;

class Skidmarks : public Component {
  public:
    static constexpr int kDefaultMaxMarks = 1024;

    int maxMarks = kDefaultMaxMarks;     // ring capacity in sections, fixed at creation
    float markWidth = 0.275f;            // m
    float groundOffset = 0.02f;          // m above the road along its normal, against flicker
    int numMarks = 0;                    // sections added so far; the next goes to numMarks mod maxMarks
    std::vector<markSection> skidmarks;  // the ring, made at creation
    bool updated = false;                // a section was added since the last rebuild
    bool skidmake = false;               // writers have been given to the wheel colliders

    Skidmarks() = default;
    Skidmarks(const Skidmarks&) = default;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void Describe(nlohmann::json& fields) const override;

    // Adds a section at `pos` (on the road) chained to section `lastIndex` (-1: a new trail).
    // Returns its number, or -1 when nothing was added (negative intensity).
    int AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex);

    // The mesh the holder rewrites; null before creation.
    [[nodiscard]] Mesh* mesh() const;

  private:
    void GiveWritersToWheels();
};

}  // namespace redline
