/*
 * Lays out five static boxes that run the length of the strip plus a margin at both ends: the
 * road, two shoulders and two walls. Build works out the shared length and height once, and Box
 * turns them into tagged colliders.
 */
#include "scenes/tracks/track_ground.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "scenes/tracks/track_theme.h"

namespace redline {
namespace {

constexpr float kSlabDepth = 1;       // m: thickness of the ground boxes
constexpr float kShoulderWidth = 40;  // m
constexpr float kWallX = 7.3f;        // m: the model's walls
constexpr float kWallHeight = 0.8f;   // m

void Box(Transform& parent, const std::string& name, std::string_view tag, Vector3 centre, Vector3 size) {
    GameObject& o = GameObject::Create(name, &parent);
    o.tag = std::string(tag);
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>().size = size;
}

}  // namespace

void TrackGround::Build(Transform& parent, const TrackTheme& theme, float stripLength) {
    GameObject& ground = GameObject::Create("Ground", &parent);
    Transform& t = ground.transform();
    const float from = -kBehindStart, to = stripLength + kPastFinish;
    // For a 402 m strip the boxes run from z -100 to 802, so they are centred on 351 and 902 m
    // long.
    const float midZ = (from + to) / 2, length = to - from;
    // Boxes are placed by their centre: 0.7 - 0.5 = 0.2 puts the top face at road height.
    const float slabY = kRoadTop - kSlabDepth / 2;
    Box(t, "Road", "street", {0, slabY, midZ}, {kHalfWidth * 2, kSlabDepth, length});
    for (float side : {-1.0f, 1.0f}) {
        std::string name = side < 0 ? "ShoulderLeft" : "ShoulderRight";
        // A centre at 6.5 + 20 = 26.5 m makes the shoulder start where the asphalt ends; the 2 cm
        // drop keeps its top just below the road's.
        Box(t, name, theme.shoulderTag, {side * (kHalfWidth + kShoulderWidth / 2), slabY - 0.02f, midZ},
            {kShoulderWidth, kSlabDepth, length});
        Box(t, side < 0 ? "WallLeft" : "WallRight", "wall", {side * kWallX, kRoadTop + kWallHeight / 2, midZ},
            {0.5f, kWallHeight, length});
    }
}

}  // namespace redline
